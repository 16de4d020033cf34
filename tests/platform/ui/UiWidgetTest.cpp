/*
 * Checks the widgets other than buttons: image fill, text wrapping, the draw list and the input
 * field. Apart from one test on a free-standing Image, the tests load a scene, change a widget
 * through its setters or pointer and key events, and read the result back. Layout results are
 * worked out from the element sizes, so a change to a Layout here also changes the expected
 * numbers.
 */
#include <gtest/gtest.h>

#include "UiTestScene.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/UISystem.hpp"
#include "platform/ui/UiGroup.hpp"

namespace snoozle::test {
namespace {

using UiImageTest = UiTestScene;

TEST_F(UiImageTest, FillAmountIsClampedOnWriteAndRead) {
    Image* img = nullptr;
    load([&](Scene& s) { img = &element(s, "Fill", canvas(s)).addComponent<Image>(); });
    const std::vector<std::pair<float, float>> cases = {{-0.5f, 0}, {0, 0},    {0.25f, 0.25f},
                                                        {1, 1},     {1.7f, 1}, {40.0f / 37.0f, 1}};
    for (const auto& [written, read] : cases) {
        // 40 / 37 is about 1.08 and reads back as exactly 1, as does 1.7.
        img->setFillAmount(written);
        EXPECT_EQ(img->fillAmount(), read) << "written " << written;
    }
}

TEST_F(UiImageTest, FillShapesFollowMethodOriginAndDirection) {
    // Needs no scene, because the fill shape follows from the image's own settings.
    Image img;
    img.setType(Image::Type::Filled);
    img.setFillAmount(0.25f);
    img.setFillMethod(Image::FillMethod::Horizontal);
    // For a horizontal fill, origin 1 is the right edge: a quarter of the width starts at 1 - 0.25
    // = 0.75. Rectangles are in fractions of the image.
    img.setFillOrigin(1);
    EXPECT_EQ(img.fill().visible, (UiRect{{0.75f, 0}, {0.25f, 1}}));
    img.setFillMethod(Image::FillMethod::Vertical);
    img.setFillOrigin(0);
    EXPECT_EQ(img.fill().visible, (UiRect{{0, 0}, {1, 0.25f}}));
    img.setFillMethod(Image::FillMethod::Radial360);
    // Origin 2 starts the sweep at 90 degrees. Half of 360 is 180, and clockwise counts as
    // negative.
    img.setFillOrigin(2);
    img.setFillAmount(0.5f);
    EXPECT_TRUE(img.fill().radial);
    EXPECT_EQ(img.fill().startDegrees, 90);
    EXPECT_EQ(img.fill().sweepDegrees, -180);
    img.setFillClockwise(false);
    EXPECT_EQ(img.fill().sweepDegrees, 180);
    img.setType(Image::Type::Simple);  // only filled images cut
    EXPECT_EQ(img.fill().visible, (UiRect{{0, 0}, {1, 1}}));
}

using UiTextTest = UiTestScene;

TEST_F(UiTextTest, HoldsItsStringAndWrapsItIntoRuns) {
    Text* t = nullptr;
    load([&](Scene& s) {
        InputSystem::current().setScreenSize({1080, 1920});
        t = &element(s, "Line", canvas(s),
                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}})
                 .addComponent<Text>();
    });
    t->setText("% 13");
    EXPECT_EQ(t->text(), "% 13");
    t->setFontSize(40);  // 20 units a character by the default measure: ten to a line
    // "ab cd efg" has nine characters and fits a line of ten; adding " hij" would make 13, so the
    // text breaks there and the space at the break is dropped.
    t->setText("ab cd efg hij");
    t->setAlignment(TextAlign::UpperLeft);
    auto runs = t->runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "ab cd efg");
    EXPECT_EQ(runs[1].text, "hij");
    // Boxes are measured from the middle of the 200 x 100 element. The left edge is -100, and the
    // first line hangs down from the top at 50 with a height of 48.
    EXPECT_EQ(runs[0].box.min, Vec2(-100, 50 - 48));
    t->setAlignment(TextAlign::LowerRight);
    runs = t->runs();
    // "hij" is 3 x 20 = 60 units wide, so it starts 60 before the right edge at 100, and the last
    // line rests on the bottom at -50.
    EXPECT_EQ(runs[1].box.min, Vec2(100 - 60, -50));
    // Without wrapping, a line break in the text still starts a new run.
    t->setWrap(false);
    t->setText("a\nb");
    EXPECT_EQ(t->runs().size(), 2u);
    EXPECT_EQ(t->text(), "a\nb");
}

using UiDrawListTest = UiTestScene;

TEST_F(UiDrawListTest, ListsGraphicsInDrawOrderWithGroupsApplied) {
    UiGroup* group = nullptr;
    load([&](Scene& s) {
        GameObject& top = canvas(s, "Top");
        // Top is created first but must be drawn after Main, so the order has to come from the
        // sort order and not from creation.
        top.getComponent<Canvas>()->setSortOrder(1);
        element(s, "TopImage", top).addComponent<Image>();
        GameObject& c = canvas(s, "Main");
        GameObject& a = element(s, "A", c);
        a.addComponent<Image>().setColor({1, 0, 0, 1});
        element(s, "A1", a).addComponent<Text>();
        GameObject& b = element(s, "B", c);
        group = &b.addComponent<UiGroup>();
        b.addComponent<Image>();
        element(s, "B1", b).addComponent<Image>();
        GameObject& w = s.createObject("World");
        w.addComponent<Canvas>().setRenderMode(Canvas::RenderMode::WorldSpace);
        element(s, "W1", w).addComponent<Image>();
    });
    auto names = [&] {
        std::vector<std::string> out;
        for (const UiDrawItem& i : UISystem::current()->drawList())
            out.push_back(i.graphic->name());
        return out;
    };
    // World-space graphics come first, then the canvases by sort order. Within a canvas, a parent
    // comes before its children and siblings keep their creation order.
    EXPECT_EQ(names(), (std::vector<std::string>{"W1", "A", "A1", "B", "B1", "TopImage"}));
    group->setAlpha(0.5f);
    const auto& items = UISystem::current()->drawList();
    EXPECT_EQ(items[1].color, Vec4(1, 0, 0, 1));
    // Item 3 is B, whose own object carries the group, so a group also fades graphics beside it
    // and not just those below. A, outside the group, keeps its full alpha.
    EXPECT_EQ(items[3].color.w, 0.5f);
    EXPECT_TRUE(items[0].worldSpace);
    EXPECT_NE(items[2].text, nullptr);
    group->setVisible(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"W1", "A", "A1", "TopImage"}));
    EXPECT_TRUE(group->gameObject().activeInHierarchy());  // hidden, still running
}

using UiInputFieldTest = UiTestScene;

TEST_F(UiInputFieldTest, TypingIntoAFocusedFieldAndSubmittingReachesBindings) {
    InputField* field = nullptr;
    ClickCounter* counter = nullptr;
    load([&](Scene& s) {
        GameObject& go = element(s, "LevelInput", canvas(s),
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
        go.addComponent<Image>();
        field = &go.addComponent<InputField>();
        // The label lies over the field. Raycasts are off so that the press lands on the field
        // itself.
        element(s, "Shown", go).addComponent<Text>().setRaycastTarget(false);
        counter = &s.createObject("Debug").addComponent<ClickCounter>();
        // No fixed argument is given, so remember receives the submitted text.
        field->onSubmit().bindings().push_back({"Debug", "ClickCounter", "remember", {}});
    });
    std::string submitted;
    field->onSubmit().addListener([&](std::string t) { submitted = t; });
    pressAndRelease({270, 480}, {270, 480});
    ASSERT_TRUE(field->focused());
    // All four keys arrive in one frame and take effect in order: "179" loses its last character
    // and leaves "17".
    frame({InputEvent::keyDown("1"), InputEvent::keyDown("7"), InputEvent::keyDown("9"),
           InputEvent::keyDown("Backspace")});
    EXPECT_EQ(field->text(), "17");
    EXPECT_EQ(field->transform().child(0).gameObject().getComponent<Text>()->text(), "17");
    // Return passes the text to both the listener and the binding, and also ends the focus.
    frame({InputEvent::keyDown("Return")});
    EXPECT_EQ(submitted, "17");
    EXPECT_EQ(counter->lastText, "17");
    EXPECT_FALSE(field->focused());
}

}  // namespace
}  // namespace snoozle::test
