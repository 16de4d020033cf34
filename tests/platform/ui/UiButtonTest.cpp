#include <gtest/gtest.h>

#include "UiTestScene.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/input/ButtonFinders.hpp"
#include "platform/ui/UISystem.hpp"
#include "platform/ui/UiGroup.hpp"

namespace snoozle::test {

// The bindings below reach their target through the string "ClickCounter", not through the C++
// type. UiWidgetTest.cpp binds to the same string and holds no registration of its own.
SNOOZLE_REGISTER(ClickCounter);

namespace {

// Screen 540 x 960 with the default canvas: a 200 x 100 unit button in the middle covers the
// pixels 220..320 x 455..505.
constexpr Vec2 kInside{270, 480};
constexpr Vec2 kOutside{50, 50};

class UiButtonTest : public UiTestScene {
  protected:
    // Can be called again within a test: it loads a new scene, points play and counter at the new
    // objects and resets codeClicks. The new ClickCounter starts from zero by itself.
    void build() {
        codeClicks = 0;
        load([this](Scene& s) {
            GameObject& c = canvas(s, "GameCanvas");
            play = &button(s, "Play", c,
                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
            counter = &s.createObject("Counter").addComponent<ClickCounter>();
            // The first string must match the name of the object created above. The empty last
            // field means that hit is called without an argument.
            play->onClick().bindings().push_back({"Counter", "ClickCounter", "hit", {}});
            play->onClick().addListener([this] { ++codeClicks; });
        });
    }
    Button* play = nullptr;
    ClickCounter* counter = nullptr;
    int codeClicks = 0;
};

// The UI is laid out for a press and once for the frame's drawing, which every draw of the
// frame shares; a pointer that is up and still needs no layout at the input step.
TEST_F(UiButtonTest, TheUiIsLaidOutOnceAFrameForItsDrawsAndForPressesOnly) {
    build();
    UISystem& ui = *UISystem::current();
    const uint64_t start = UiDrawList::buildCount();
    const auto layouts = [&] { return UiDrawList::buildCount() - start; };
    frame();
    EXPECT_EQ(layouts(), 0u) << "no press, no layout at the input step";
    EXPECT_FALSE(ui.pointerOverUi());
    EXPECT_EQ(ui.frameList(engine.scene()).items().size(), 1u) << "the button's image";
    ui.frameList(engine.scene());
    EXPECT_EQ(layouts(), 1u) << "two draws of one frame";
    frame();
    ui.frameList(engine.scene());
    EXPECT_EQ(layouts(), 2u) << "the next frame's game code may have changed it";
    frame({InputEvent::down(kInside)});
    EXPECT_EQ(layouts(), 3u) << "a press is hit-tested against a fresh layout";
    EXPECT_TRUE(ui.pointerOverUi());
    frame({InputEvent::up()});
    EXPECT_EQ(codeClicks, 1);
}

TEST_F(UiButtonTest, ClickFiresCodeAndSceneListenersOnceEach) {
    build();
    pressAndRelease(kInside, kInside);
    EXPECT_EQ(codeClicks, 1);
    EXPECT_EQ(counter->count, 1);

    // Removes only the listeners added in code. The scene binding stays, so the next click raises
    // counter->count to 2 while codeClicks remains 1.
    play->onClick().removeAllListeners();
    EXPECT_EQ(play->onClick().bindings().size(), 1u);
    pressAndRelease(kInside, kInside);
    EXPECT_EQ(codeClicks, 1);
    EXPECT_EQ(counter->count, 2);

    // Listeners added and removed by id; a scene binding with a fixed argument.
    int a = 0, b = 0;
    const int idA = play->onClick().addListener([&a] { ++a; });
    play->onClick().addListener([&b] { ++b; });
    play->onClick().removeListener(idA);
    // The button now has two bindings, and one click runs both: hit takes count from 2 to 3, and
    // add takes total from 0 to 5.
    play->onClick().bindings().push_back({"Counter", "ClickCounter", "add", 5});
    pressAndRelease(kInside, kInside);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(counter->count, 3);
    EXPECT_EQ(counter->total, 5);
}

struct PressCase {
    const char* what;
    // Runs after the scene's first frame and before the press, so it changes a button that is
    // already live.
    std::function<void(Button&)> prepare;
    Vec2 down, up;
    bool sameFrame;
    // Expected for the code listener and the scene binding alike.
    int clicks;
};

TEST_F(UiButtonTest, ClicksOnlyWhenPressAndReleaseLandOnAPressableButton) {
    const std::vector<PressCase> cases = {
        {"release inside", [](Button&) {}, kInside, kInside, false, 1},
        {"tap in one frame", [](Button&) {}, kInside, kInside, true, 1},
        {"release outside", [](Button&) {}, kInside, kOutside, false, 0},
        {"press outside, release inside", [](Button&) {}, kOutside, kInside, false, 0},
        {"not interactable", [](Button& b) { b.setInteractable(false); }, kInside, kInside, false,
         0},
        {"component disabled", [](Button& b) { b.setEnabled(false); }, kInside, kInside, false, 0},
        {"object inactive", [](Button& b) { b.gameObject().setActive(false); }, kInside, kInside,
         false, 0},
        {"canvas hidden", [](Button& b) { b.scene().findFirst<Canvas>()->setVisible(false); },
         kInside, kInside, false, 0},
    };
    for (const PressCase& k : cases) {
        SCOPED_TRACE(k.what);
        // A new scene for each case keeps a disabled button or a hidden canvas from leaking into
        // the next one.
        build();
        k.prepare(*play);
        // Both events are queued before a single engine frame, so the press must not be lost when
        // the release follows at once. No move is sent, so k.up is not used on this path.
        if (k.sameFrame)
            frame({InputEvent::down(k.down), InputEvent::up()});
        else
            pressAndRelease(k.down, k.up);
        EXPECT_EQ(codeClicks, k.clicks);
        EXPECT_EQ(counter->count, k.clicks);
    }
}

TEST_F(UiButtonTest, PressedLookTintsTheGraphicWhileHeldOverIt) {
    build();
    Graphic* g = play->targetGraphic();
    play->setPressedColor({0.5f, 0.5f, 0.5f, 1});
    frame({InputEvent::down(kInside)});
    EXPECT_TRUE(play->pressed());
    EXPECT_EQ(g->tint(), Vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(g->color(), Vec4(1, 1, 1, 1));  // code reads back its own colour
    // The pointer is still held. Leaving the button drops the pressed look, but coming back
    // restores it, and the release then still counts as a click.
    frame({InputEvent::move(kOutside)});
    EXPECT_FALSE(play->pressed());
    frame({InputEvent::move(kInside)});
    EXPECT_TRUE(play->pressed());
    frame({InputEvent::up()});
    EXPECT_FALSE(play->pressed());
    EXPECT_EQ(codeClicks, 1);
    play->setInteractable(false);
    // No frame runs in between: setInteractable changes the tint at once.
    EXPECT_EQ(g->tint(), play->disabledColor());
}

TEST_F(UiButtonTest, TopmostRaycastTargetTakesThePressAndGameStillSeesThePointer) {
    Button *below = nullptr, *above = nullptr;
    Image* cover = nullptr;
    int belowClicks = 0, aboveClicks = 0;
    load([&](Scene& s) {
        GameObject& c = canvas(s);
        below =
            &button(s, "Below", c, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
        // Shifted by 20 units, which is 10 pixels, so it covers x from 230 to 330 and kInside lies
        // on both buttons. It is created after Below and therefore lies on top.
        above =
            &button(s, "Above", c, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 0}, {200, 100}});
        // A label on the upper button is a raycast target too; presses on it go to its button.
        element(s, "Label", above->gameObject()).addComponent<Text>().setText("Go");
        // Created last and so on top of both buttons, but with zero size it catches nothing until
        // the test enlarges it.
        cover =
            &element(s, "Cover", c, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}).addComponent<Image>();
    });
    below->onClick().addListener([&] { ++belowClicks; });
    above->onClick().addListener([&] { ++aboveClicks; });

    frame({InputEvent::down(kInside)});
    EXPECT_TRUE(InputSystem::current().pointer().wentDown());  // not swallowed
    EXPECT_TRUE(UISystem::current()->pointerOverUi());
    frame({InputEvent::up()});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);

    above->targetGraphic()->setRaycastTarget(false);
    // The label has to be switched off as well. Left on, it would take the press and pass it to
    // Above, and Below would get no click.
    above->gameObject().transform().child(0).gameObject().getComponent<Text>()->setRaycastTarget(
        false);
    pressAndRelease(kInside, kInside);
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 1);

    // A plain image drawn over both takes the press and clicks nothing.
    cover->rectTransform()->setSizeDelta({2000, 2000});
    pressAndRelease(kInside, kInside);
    EXPECT_EQ(aboveClicks + belowClicks, 2);
    EXPECT_EQ(UISystem::current()->raycast(kInside), cover);
}

TEST_F(UiButtonTest, FinderLocatesButtonsByNameAndByLabelText) {
    Button *cont = nullptr, *shop = nullptr;
    load([&](Scene& s) {
        GameObject& c = canvas(s);
        cont = &button(s, "ContinueButton", c, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {270, 480}});
        element(s, "Label", cont->gameObject()).addComponent<Text>().setText("Continue");
        shop = &button(s, "Shop", c, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {540, 960}});
    });
    int clicks = 0;
    cont->onClick().addListener([&] { ++clicks; });
    // Positions are fractions of the screen, taken at the button's centre. ContinueButton is 135 x
    // 240 pixels in the lower-left corner, so x is 67.5 / 540 = 0.125. Shop fills the upper-right
    // quarter, which puts its centre at 0.75.
    const std::vector<std::pair<std::string, std::optional<Vec2>>> cases = {
        {"ContinueButton", Vec2(0.125f, 0.125f)},
        {"Continue", Vec2(0.125f, 0.125f)},
        {"Shop", Vec2(0.75f, 0.75f)},
        {"Missing", std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        const auto found = ButtonFinders::find(name);
        // Stops the test on a mismatch, so expected is not dereferenced while empty.
        ASSERT_EQ(found.has_value(), expected.has_value());
        if (found) {
            EXPECT_NEAR(found->x, expected->x, 1e-5f);
            EXPECT_NEAR(found->y, expected->y, 1e-5f);
        }
    }
    // Tapping where the finder points clicks the button.
    const Vec2 px = InputSystem::current().toPixels(*ButtonFinders::find("Continue"));
    pressAndRelease(px, px);
    EXPECT_EQ(clicks, 1);
    // Buttons that cannot be pressed are not found.
    shop->setInteractable(false);
    cont->gameObject().setActive(false);
    EXPECT_FALSE(ButtonFinders::find("Shop"));
    EXPECT_FALSE(ButtonFinders::find("Continue"));
}

TEST_F(UiButtonTest, SceneBindingsReachObjectsAndSurviveInstantiate) {
    GameObject* panel = nullptr;
    load([&](Scene& s) {
        GameObject& c = canvas(s, "GameCanvas");
        panel = &element(s, "Panel", c);
        Button& close = button(s, "Close", *panel);
        // The target is a path of object names starting at the canvas, and the fixed false goes to
        // setActive, so a click closes the panel.
        close.onClick().bindings().push_back(
            {"GameCanvas/Panel", "GameObject", "setActive", false});
        // Does nothing when called. It is there so that the copy below has a code listener it must
        // not take over.
        close.onClick().addListener([] {});
    });
    Button& copy = *engine.scene()
                        .instantiate(panel->transform().child(0).gameObject())
                        .getComponent<Button>();
    EXPECT_EQ(copy.onClick().bindings().size(), 1u);
    EXPECT_EQ(copy.onClick().listenerCount(), 0u);  // code listeners belong to the code
    pressAndRelease(kInside, kInside);
    EXPECT_FALSE(panel->activeSelf());
}

// A one-metre button 5 m ahead of a camera at the origin: about 166 pixels wide on a 960 pixel
// high screen with a 60 degree field of view, centred on the screen.
TEST_F(UiButtonTest, WorldSpaceButtonsAreHitThroughTheMainCamera) {
    Button* sign = nullptr;
    GameObject* canvasObject = nullptr;
    load([&](Scene& s) {
        s.createObject("Camera").addComponent<Camera>().gameObject().setTag(Camera::kMainTag);
        canvasObject = &s.createObject("Bubble");
        canvasObject->addComponent<Canvas>().setRenderMode(Canvas::RenderMode::WorldSpace);
        canvasObject->transform().setPosition({0, 0, 5});
        // Turns the default element size of 100 units into one metre.
        canvasObject->transform().setLocalScale({0.01f, 0.01f, 0.01f});
        sign = &button(s, "Sign", *canvasObject);
    });
    int clicks = 0;
    sign->onClick().addListener([&] { ++clicks; });
    pressAndRelease({270, 480}, {270, 480});
    // Half the button's width is about 83 pixels, so a press 120 pixels to the side misses it.
    pressAndRelease({270 + 120, 480}, {270 + 120, 480});
    EXPECT_EQ(clicks, 1);
    // The canvas is still on the camera's axis, so a projection that ignored depth would put it at
    // the screen centre and count a hit.
    canvasObject->transform().setPosition({0, 0, -5});  // behind the camera
    pressAndRelease({270, 480}, {270, 480});
    EXPECT_EQ(clicks, 1);
}

// A press that begins on a button is the button's until its release frame, also when it ends
// elsewhere, and also on a button that cannot click now (greyed out): game code leaves it
// alone. A press begun off the buttons, or on a button that passes presses on (a see-through
// tap area), is the game's, also when it ends on a button.
TEST_F(UiButtonTest, APressBegunOnAButtonIsTheButtonsUntilItsRelease) {
    build();
    UISystem& ui = *UISystem::current();
    struct Case {
        const char* what;
        Vec2 from, to;
        bool interactable, passesPress, taken;
    };
    const Case cases[] = {
        {"pressed on the button", kInside, kInside, true, false, true},
        {"dragged off the button", kInside, kOutside, true, false, true},
        {"on a greyed-out button", kInside, kInside, false, false, true},
        {"on a see-through button", kInside, kInside, true, true, false},
        {"begun off the button", kOutside, kInside, true, false, false},
    };
    for (const Case& c : cases) {
        play->setInteractable(c.interactable);
        play->setPassesPress(c.passesPress);
        frame({InputEvent::down(c.from)});
        EXPECT_EQ(ui.pressTakenByUi(), c.taken) << c.what << ": the press";
        frame({InputEvent::move(c.to)});
        EXPECT_EQ(ui.pressTakenByUi(), c.taken) << c.what << ": held";
        frame({InputEvent::up()});
        EXPECT_EQ(ui.pressTakenByUi(), c.taken) << c.what << ": the release";
        frame();
        EXPECT_FALSE(ui.pressTakenByUi()) << c.what << ": after the release";
    }
}

}  // namespace
}  // namespace snoozle::test
