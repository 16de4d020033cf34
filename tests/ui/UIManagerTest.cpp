// The level interface on a fixture level: the game canvas prefab (with its UIManager), the
// game's character, the touch control and the scene system, in a build of 61 such scenes so
// that every scene move can be followed to its build index.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/FixtureScenes.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "character/TouchControlledCharacter.hpp"
#include "core/EventManager.hpp"
#include "core/LevelLayoutManager.hpp"
#include "core/SceneSystem.hpp"
#include "core/StoredKeys.hpp"
#include "core/ports/AbTestPort.hpp"
#include "core/ports/LevelInterface.hpp"
#include "core/ports/SdkPort.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneSource.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "ui/CanvasPaths.hpp"
#include "ui/UIManager.hpp"

namespace snoozle {
namespace {

// Shared by the fixture's build and by the stand-alone test at the end, which reads its scenes
// from this folder directly.
const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";

// Builds the scene document for one build index. SetUp hands this function to useFixtureBuild as
// the maker of scenes, and the index affects only the systems object, so the scenes otherwise have
// the same contents. The object named Finish is relied on by name: it must become the interface's
// progressTarget, and it is the speaker in the balloon test.
nlohmann::json fixtureDoc(int index) {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back(test::fixtureSystems(index));
    test::addTouchControlledCharacter(objects);
    objects.push_back({{"name", "Finish"}, {"transform", {{"position", {-10, 0, 0}}}}});
    objects.push_back(test::fixtureCanvas());
    return {{"objects", objects}};
}

// Each test gets its own Engine, but the log switch, time scale, event trace and ports are reached
// through static calls. SetUp and TearDown therefore put those back by hand, or one test's
// settings would reach the next. The helpers that go through ui() need a scene opened first.
class UIManagerTest : public ::testing::Test {
  protected:
    // The advertising and A/B managers are not built: their null services keep the fields.
    static void resetPorts() {
        // Tests write these fields directly, for example isInterstitialAvailable, so they are
        // cleared both before and after a test.
        SdkPort::get().resetFields();
        AbTestPort::get().flags = {};
    }
    void SetUp() override {
        Log::setEnabled(false);
        resetPorts();
        EventTrace::clear();
        test::useFixtureBuild(engine, kAssets, "ui-fixture.json", fixtureDoc);
    }
    void TearDown() override {
        // The skipped-cinematic test raises the time scale to 5, and a test that fails halfway
        // could leave it there.
        Time::setTimeScale(1);
        resetPorts();
        Log::setEnabled(true);
    }
    // Opens a scene and runs its first frame (start, then control at the end of the frame).
    void open(int index, int level = 0) {
        // Level 0 means "store nothing", so the scene starts on the default level. The level must
        // be written before the load, because the interface reads it when it starts.
        if (level > 0) store().setInt(StoredKeys::CurrentLevel, level);
        engine.loadScene(index);
        engine.frame(1.0 / 60);
    }
    // Turns seconds into frames at 60 a second. Adding 0.5 before the cut to int rounds to the
    // nearest frame, so 1.05 gives 63 even if the product comes out slightly below 63.
    void seconds(double s) { engine.runFrames(int(s * 60 + 0.5)); }
    int scene() { return engine.scene().buildIndex(); }
    // Reads through the same default as an unset store, so a test that opened a scene without a
    // level sees 1 here.
    int storedLevel() {
        return store().getInt(StoredKeys::CurrentLevel, StoredKeys::CurrentLevelDefault);
    }
    // Fetched from the engine on every call, so after setStore the helpers work on the new store.
    KeyValueStore& store() { return engine.store(); }
    // The instance is claimed anew by each scene, so a reference kept from here should not be used
    // after another scene loads.
    UIManager& ui() { return *UIManager::instance; }
    // Looks a path up from the game canvas. A wrong path throws with its text, which names the
    // missing element instead of dereferencing null.
    Transform& at(const char* path) {
        Transform* t = CanvasPaths::find(ui().gameCanvas.get(), path);
        if (!t) throw std::runtime_error(std::string("no canvas element at ") + path);
        return *t;
    }
    // Takes hidden parents into account, but not scale: the speech balloon counts as shown while
    // its scale is 0, so its test reads the scale instead.
    bool shown(const char* path) { return at(path).gameObject().activeInHierarchy(); }
    // The path must lead to an object that has a Button, since the component pointer is
    // dereferenced unchecked.
    Button& button(const char* path) { return *at(path).gameObject().getComponent<Button>(); }
    PlayerController& controller() { return *engine.scene().findFirst<PlayerController>(); }
    SnoozleCharacter& character() { return *engine.scene().findFirst<SnoozleCharacter>(); }
    // The win panel slides vertically, so the tests follow the y of this position: -1700 while
    // waiting, 0 when in place, -1000 after closing.
    Vec2 winPanel() {
        return at("2/2/0").gameObject().getComponent<RectTransform>()->anchoredPosition();
    }
    Engine engine;
};

TEST_F(UIManagerTest, StartShowsTheStoredLevelAndHidesTheGardenButtonUntilLevelFive) {
    struct Case {
        int level;
        const char* text;
        bool gardenButton;
    };
    // The cases 4 and 5 sit on either side of the garden button's threshold, and 0 stores no level
    // at all, which must read as level 1.
    for (Case c : {Case{0, "LEVEL: 1", false}, Case{4, "LEVEL: 4", false},
                   Case{5, "LEVEL: 5", true}, Case{23, "LEVEL: 23", true}}) {
        // A new store for each case keeps anything written in one case out of the next. It has to
        // be set before open, which writes the level into it.
        engine.setStore(KeyValueStore::inMemory());
        open(2, c.level);
        EXPECT_EQ(at(CanvasPaths::kLevelText).gameObject().getComponent<Text>()->text(), c.text);
        EXPECT_EQ(shown(CanvasPaths::kLevelGardenButton), c.gardenButton) << c.level;
        EXPECT_FALSE(ui().timerCanCount);
        EXPECT_EQ(ui().progressTarget.get(), engine.scene().findObject("Finish"));
        EXPECT_TRUE(ui().snoozleCharacter && ui().playerController) << "found at start";
        EXPECT_FALSE(button(CanvasPaths::kSkipLevelButton).interactable()) << "no video";
    }
}

TEST_F(UIManagerTest, TapToStartLetsTheTimerRunAndThePlayerHold) {
    open(2);
    // Set to false first, so that finding it true afterwards proves the tap changed it.
    controller().canHold = false;
    button(CanvasPaths::kTapToStart).click();  // the area's scene binding calls TapToStart
    EXPECT_TRUE(ui().timerCanCount);
    EXPECT_TRUE(controller().canHold);
    EXPECT_FALSE(ui().startButton->activeSelf());
}

TEST_F(UIManagerTest, SkippedCinematicRunsFastUntilStartGameUIRestoresNormalTime) {
    open(2);
    // Sets up by hand the state of a running cinematic that may be skipped, as the fixture level
    // has none of its own.
    character().canSkipCinematic = true;
    ui().skipButton = Ref<Button>(button(CanvasPaths::kSkipCinematicButton));
    at("2/0/1").gameObject().setActive(true);
    ui().TimeScaler();
    EXPECT_FLOAT_EQ(Time::timeScale(), 5);
    EXPECT_FLOAT_EQ(character().cinematicPathSpeedMultiplier, 15);
    EXPECT_FALSE(ui().skipButton->interactable());
    seconds(0.6);
    EXPECT_FALSE(shown(CanvasPaths::kSkipCinematicButton)) << "shrunk, then hidden";

    // A skip button still up when the cinematic ends is taken away as well.
    at(CanvasPaths::kSkipCinematicButton).setLocalScale(Vec3(1.0f));
    at(CanvasPaths::kSkipCinematicButton).gameObject().setActive(true);
    // Puts the button back to pressable, so the later check shows that StartGameUI itself disables
    // it and not the earlier TimeScaler call.
    ui().skipButton->setInteractable(true);
    ui().StartGameUI();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(character().cinematicPathSpeedMultiplier, 1);
    EXPECT_FALSE(ui().skipButton->interactable());
    seconds(0.6);
    EXPECT_FALSE(shown(CanvasPaths::kSkipCinematicButton));
}

TEST_F(UIManagerTest, StartOfPlayGrowsTheHudAndShowsTheOnboardingHand) {
    open(2);  // no cinematic: the character hands over at the end of its first frame
    EXPECT_EQ(EventTrace::count("UIManager.StartGameUI"), 1u);
    EXPECT_TRUE(shown(CanvasPaths::kOnboardingHand));
    EXPECT_TRUE(SdkPort::get().hasCinematicFinished);
    // Growth starts from almost nothing: one frame after the start the bar is still below a tenth
    // of its size.
    EXPECT_LT(at(CanvasPaths::kProgressBar).localScale().x, 0.1f);
    seconds(1.05);
    EXPECT_FLOAT_EQ(at(CanvasPaths::kProgressBar).localScale().x, 1);
    EXPECT_FLOAT_EQ(at(CanvasPaths::kLevelLabel).localScale().x, 1);
    EXPECT_LT(at(CanvasPaths::kLevelBadge).localScale().x, 0.1f) << "the badge waits 1 s";
    // Brings the total to about 1.65 s. The badge, which starts 1 s late, must have reached
    // exactly full size by then.
    seconds(0.6);
    EXPECT_FLOAT_EQ(at(CanvasPaths::kLevelBadge).localScale().x, 1);
}

TEST_F(UIManagerTest, FirstGrabShowsTheRestartGroupAndHidesCounterAndGardenButton) {
    // Level 6 is past the garden button's threshold of 5, so the button is up beforehand and its
    // disappearance can be seen.
    open(2, 6);
    EXPECT_FALSE(shown(CanvasPaths::kRestartGroup));
    EXPECT_TRUE(shown(CanvasPaths::kLevelGardenButton));
    LevelInterface::get().FirstGrab();  // what the touch control does on a grab
    EXPECT_TRUE(ui().gameStarted);
    EXPECT_TRUE(shown(CanvasPaths::kRestartGroup));
    EXPECT_FALSE(shown(CanvasPaths::kCoinCounter));
    EXPECT_FALSE(shown(CanvasPaths::kLevelGardenButton));
    EXPECT_TRUE(shown(CanvasPaths::kSkipLevelButton));
    EXPECT_FALSE(button(CanvasPaths::kSkipLevelButton).interactable());
    EXPECT_TRUE(SdkPort::get().inGameplayState);
    seconds(1.05);
    EXPECT_FLOAT_EQ(at(CanvasPaths::kRestartPanel).localScale().x, 1);
    // Closing acts at once, without a frame in between, and takes the skip button away together
    // with the restart group.
    ui().OpenCloseREstartButton(false);
    EXPECT_FALSE(shown(CanvasPaths::kRestartGroup));
    EXPECT_FALSE(shown(CanvasPaths::kSkipLevelButton));
}

// Level 3 plays order entry 45 (scene 46), level 4 entry 3 (scene 4).
TEST_F(UIManagerTest, RestartAfterALossOpensTheNextLevelBeforeItTheSameOne) {
    struct Case {
        bool lost;
        const char* button;
        int storedAfter, sceneAfter;
    };
    // Both cases start at level 3. A restart before a loss keeps level 3 and so returns to scene
    // 46; after a loss the stored level becomes 4, which leads to scene 4.
    const Case cases[] = {{false, CanvasPaths::kRestartButton, 3, 46},
                          {true, "2/3/1", 4, 4}};  // the lose screen's try-again button
    for (const Case& c : cases) {
        engine.setStore(KeyValueStore::inMemory());
        open(2, 3);
        LevelInterface::get().FirstGrab();
        if (c.lost) {
            EventManager::LoseEvent();
            EXPECT_TRUE(ui().loseGameUI->activeInHierarchy());
            EXPECT_FALSE(controller().canHold);
            EXPECT_FALSE(shown(CanvasPaths::kSkipLevelButton)) << "the lose screen has its own";
        }
        button(c.button).click();
        // A restart goes through the loading scene first. The first frame lands there, and the
        // level's own scene is checked only after another 0.6 s.
        engine.frame(1.0 / 60);
        EXPECT_EQ(scene(), SceneSystem::kLoadingScene) << c.button;
        seconds(0.6);
        EXPECT_EQ(storedLevel(), c.storedAfter) << c.button;
        EXPECT_EQ(scene(), c.sceneAfter) << c.button;
    }
}

TEST_F(UIManagerTest, WinHoldsThePanelThenSlidesItIn) {
    open(2, 2);
    // The times below are counted from this hold of 1 s, so the test stops here if the value
    // differs.
    ASSERT_FLOAT_EQ(ui().winLevelHolder, 1);
    EventManager::WinEvent();
    EXPECT_TRUE(ui().hasGameFinished);
    // Set within the event itself, while the winGameUI object becomes active only once the hold
    // has passed.
    EXPECT_TRUE(ui().levelFinishUI);
    EXPECT_FALSE(controller().canHold);
    for (const char* gone :
         {CanvasPaths::kProgressBar, CanvasPaths::kLevelLabel, CanvasPaths::kRestartGroup})
        EXPECT_FALSE(shown(gone)) << gone;
    EXPECT_EQ(EventTrace::count("StoreManager.StartEndLevelMultiplierGame"), 1u);
    // At 0.9 s the panel is still held back; the next 0.2 s reach 1.1 s, just past the hold. The
    // slide then starts near 1.5 s, so at 1.6 s the panel has left -1700, and by 3.1 s it rests at
    // 0.
    seconds(0.9);
    EXPECT_FALSE(ui().winGameUI->activeSelf()) << "winLevelHolder is 1 s";
    seconds(0.2);
    EXPECT_TRUE(ui().winGameUI->activeSelf());
    EXPECT_TRUE(shown(CanvasPaths::kCoinCounter));
    EXPECT_FLOAT_EQ(winPanel().y, -1700) << "the slide waits 0.5 s";
    seconds(0.5);
    EXPECT_GT(winPanel().y, -1700);
    seconds(1.5);
    EXPECT_FLOAT_EQ(winPanel().y, 0);
    // Closing slides the panel to -1000, not back to the -1700 it came from.
    ui().CloseWinGameUI();
    seconds(0.55);
    EXPECT_FLOAT_EQ(winPanel().y, -1000);
}

TEST_F(UIManagerTest, InAppReviewIsAskedWhenThePopUpOpensAtLevelsThreeAndTwenty) {
    // Levels 2 and 21 are neighbours of the two asking levels and must stay silent. The trace is
    // cleared on each pass, so a count belongs to one level, and no frame runs after the win
    // because the request is made within the event.
    for (int level : {2, 3, 20, 21}) {
        EventTrace::clear();
        open(2, level);
        EventManager::WinEvent();
        const bool asked = level == 3 || level == 20;
        EXPECT_EQ(EventTrace::count("SDKManager.SDKinAppReview"), asked ? 1u : 0u) << level;
    }
}

TEST_F(UIManagerTest, EarlyInterstitialOnlyWithFlagAdAndPacingAndNeverTwice) {
    struct Case {
        bool flag, available, pacing, fromInterstitial;
        bool opensAtOnce;
    };
    // The first four rows each break one condition: flag off, no ad, pacing refused, already come
    // from an interstitial. Only the last row meets them all, and there the pop-up must not open
    // at once.
    const Case cases[] = {
        {false, true, true, false, true}, {true, false, true, false, true},
        {true, true, false, false, true}, {true, true, true, true, true},
        {true, true, true, false, false},
    };
    for (const Case& c : cases) {
        open(2);
        // Cleared after open, so that only what follows the win is counted. The port fields are
        // not reset by open, which is why each case sets all of them.
        EventTrace::clear();
        SdkPort& sdk = SdkPort::get();
        AbTestPort::get().flags.showInterstitialBeforeWinScreen = c.flag;
        sdk.isInterstitialAvailable = c.available;
        sdk.interstitialPacingAllows = c.pacing;
        ui().fromInterstitial = c.fromInterstitial;
        EventManager::WinEvent();
        const std::string what = std::to_string(c.flag) + std::to_string(c.available) +
                                 std::to_string(c.pacing) + std::to_string(c.fromInterstitial);
        EXPECT_EQ(ui().levelFinishUI, c.opensAtOnce) << what;
        // The request comes about 0.5 s after the win: none at 0.45 s, and one at 0.55 s in the
        // last case only.
        seconds(0.45);
        EXPECT_EQ(EventTrace::count("SDKManager.SDKShowInterstitial"), 0u) << what;
        seconds(0.1);
        const uint64_t asked = c.opensAtOnce ? 0 : 1;
        EXPECT_EQ(EventTrace::count("SDKManager.SDKShowInterstitial"), asked) << what;
        EXPECT_EQ(ui().beforePreWinLevelPopUp, !c.opensAtOnce) << what;
        // No interstitial can show, so the pop-up opens rather than waiting for its close.
        EXPECT_TRUE(ui().levelFinishUI) << what;
    }
}

TEST_F(UIManagerTest, DebugJumpTakesOnlyWholeNumbers) {
    struct Case {
        const char* text;
        bool jumps;
    };
    // "3x" and " 4" are the telling cases: a lenient parser such as std::stoi would read them as 3
    // and 4, but here both must be refused and leave the input at 0.
    for (Case c : {Case{"12", true}, Case{"abc", false}, Case{"", false}, Case{"3x", false},
                   Case{" 4", false}}) {
        engine.setStore(KeyValueStore::inMemory());
        open(2, 2);
        at(CanvasPaths::kDebugLevelJump).gameObject().setActive(true);  // a developer's switch
        InputField& field = *ui().levelDebugInputField;
        field.setText(c.text);  // the field's scene binding passes the text to SetLevelToChange
        EXPECT_EQ(ui().debugLevelToChangeInput, c.jumps ? 12 : 0) << c.text;
        button("5/2/1").click();  // the debug button: GoToDebugLevel
        // Checked before any frame runs: the click only requests the load, while the stored level
        // changes at once. A refused text leaves level 2 stored and no load pending.
        EXPECT_EQ(engine.loadPending(), c.jumps) << c.text;
        EXPECT_EQ(storedLevel(), c.jumps ? 12 : 2) << c.text;
    }
}

// Level 2 -> 3, which plays order entry 45: scene 46. Level 4 -> 5 is the garden's turn.
TEST_F(UIManagerTest, ToNextLevelRaisesTheLevelAndLoadsItsScene) {
    struct Case {
        int level, scene;
    };
    for (Case c : {Case{2, 46}, Case{4, SceneSystem::kGardenScene}}) {
        // Opening writes the case's level, so the second case is not affected by the level 3 the
        // first one leaves behind.
        open(2, c.level);
        ui().ToNextLevel();
        // One frame is enough here, since this move goes straight to its target instead of through
        // the loading scene as a restart does.
        engine.frame(1.0 / 60);
        EXPECT_EQ(storedLevel(), c.level + 1);
        EXPECT_EQ(scene(), c.scene) << c.level;
    }
}

TEST_F(UIManagerTest, WinContinueButtonMovesOnWithoutPaying) {
    open(2, 2);
    EventManager::WinEvent();
    // Just past the 1 s hold, so the win panel is open when its button is clicked.
    seconds(1.1);
    Button& next = button(CanvasPaths::kWinContinueButton);
    next.click();
    // Read before the next frame, because that frame replaces the scene the button belongs to.
    // Disabling it on the first click also keeps a second tap from moving on again.
    EXPECT_FALSE(next.interactable());
    EXPECT_EQ(EventTrace::count("StoreManager.EndLevelCoinActions 1"), 1u);
    engine.frame(1.0 / 60);
    EXPECT_EQ(storedLevel(), 3);
    EXPECT_EQ(scene(), 46);
}

TEST_F(UIManagerTest, SubLevelPanelGrowsAndItsTapLetsThePlayerHoldAgain) {
    open(2);
    // Starts from false so that the last check can only pass if the panel's tap restored holding.
    controller().canHold = false;
    EventManager::OnSubNextLevelEvent();
    seconds(1.05);
    EXPECT_TRUE(ui().subNextLevelGameUI->activeSelf());
    EXPECT_FLOAT_EQ(ui().subNextLevelGameUI->transform().localScale().x, 1);
    button(CanvasPaths::kSubLevelPanel).click();
    EXPECT_FALSE(ui().subNextLevelGameUI->activeSelf());
    EXPECT_TRUE(controller().canHold);
}

TEST_F(UIManagerTest, ADisabledInterfaceHearsNoEvents) {
    open(2);
    ui().gameObject().setActive(false);
    EventManager::WinEvent();
    EventManager::LoseEvent();
    EXPECT_FALSE(ui().hasGameFinished);
    // Opening without a level stored nothing, so this is the default of 1: neither event moved the
    // player on.
    EXPECT_EQ(storedLevel(), 1);
}

TEST_F(UIManagerTest, GardenHasNoTapToStartAndItsButtonOpensTheLevel) {
    // The stored level 5 decides where the button leads: order entry 4, which is scene 5, one
    // above its entry as with entry 45 and scene 46.
    open(SceneSystem::kGardenScene, 5);
    EXPECT_TRUE(ui().decorationLevel);
    EXPECT_EQ(ui().sceneType, SceneType::Decoration);
    EXPECT_FALSE(ui().startButton->activeSelf());
    button(CanvasPaths::kLevelGardenButton).click();
    engine.frame(1.0 / 60);
    EXPECT_EQ(scene(), 5) << "level 5 plays order entry 4";
}

TEST_F(UIManagerTest, PersonLineShowsInTheBalloonThenCloses) {
    open(2);
    Transform& balloon = at(CanvasPaths::kSpeechBalloon);
    EXPECT_TRUE(balloon.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(balloon.localScale().x, 0) << "hidden by scale";
    LevelInterface::get().PersonSays(engine.scene().findObject("Finish")->transform(),
                                     "Hello there", 2);
    EXPECT_EQ(balloon.child(0).gameObject().getComponent<Text>()->text(), "Hello there");
    EXPECT_EQ(EventTrace::count("UIManager.personSays Hello there"), 1u);
    // The balloon grows to full size within 0.55 s. After 2.5 s more, about 3 s from the call, it
    // must be back at scale 0.
    seconds(0.55);
    EXPECT_FLOAT_EQ(balloon.localScale().x, 1);
    seconds(2.5);
    EXPECT_FLOAT_EQ(balloon.localScale().x, 0);
}

// The game's own stand-in level (build index 4) and garden: the canvas prefab brings a working
// interface to every scene that instances it.
TEST(UIManagerOnTheGameBuild, StandInLevelAndGardenGetAWorkingInterface) {
    Log::setEnabled(false);
    Engine engine;
    engine.setSceneSource(std::make_unique<FileSceneSource>(kAssets));
    // Both scenes run on this one engine and store, so level 7 written once must appear in the
    // level text of each.
    engine.store().setInt(StoredKeys::CurrentLevel, 7);
    struct Case {
        int scene;
        bool decoration, tapToStart;
    };
    for (Case c : {Case{4, false, true}, Case{SceneSystem::kGardenScene, true, false}}) {
        engine.loadScene(c.scene);
        engine.frame(1.0 / 60);
        // These stop the test with the load error or the scene number before the instance is
        // dereferenced.
        ASSERT_EQ(engine.lastLoadError(), "") << c.scene;
        ASSERT_TRUE(UIManager::instance) << c.scene;
        UIManager& ui = *UIManager::instance;
        EXPECT_EQ(&ui.scene(), &engine.scene()) << "claimed anew in each scene";
        EXPECT_EQ(ui.decorationLevel, c.decoration) << c.scene;
        EXPECT_EQ(ui.startButton->activeInHierarchy(), c.tapToStart) << c.scene;
        Transform* text = CanvasPaths::find(ui.gameCanvas.get(), CanvasPaths::kLevelText);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->gameObject().getComponent<Text>()->text(), "LEVEL: 7");
    }
    Log::setEnabled(true);
}

}  // namespace
}  // namespace snoozle
