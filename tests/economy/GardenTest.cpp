// The garden scene of the game's own build, driven in process: its spots, buttons, tabs and
// swipe camera, with the stored progress a player would have.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character/GardenCameraMove.hpp"
#include "core/Progress.hpp"
#include "core/SceneSystem.hpp"
#include "core/ports/SdkPort.hpp"
#include "economy/DecorationController.hpp"
#include "economy/EconomyPaths.hpp"
#include "economy/StoreManager.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/InputQueue.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/services/ServiceCommands.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/CanvasPaths.hpp"
#include "ui/GardenPaths.hpp"
#include "ui/GardenScreen.hpp"
#include "ui/UIManager.hpp"

namespace snoozle {
namespace {

const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";
constexpr double kFrame = 1.0 / 60;

class GardenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEnabled(false);
        engine.setSceneSource(std::make_unique<FileSceneSource>(kAssets));
        // The input system shares ownership of the queue with the fixture, so events pushed by
        // frame() reach the engine through it.
        InputSystem::current().addSource(queue);
    }
    // The log switch is static and would otherwise stay off for tests that run later in the same
    // process.
    void TearDown() override { Log::setEnabled(true); }

    // Opens the garden with the progress stored so far and runs its first frame, at whose end
    // the camera is placed and the buttons laid out.
    void open() {
        // The store has to be set and filled before this, since the scene takes its progress from
        // it. Calling it again reloads the garden, which one test uses to start on the beach.
        engine.loadScene(SceneSystem::kGardenScene);
        engine.frame(kFrame);
    }
    // The events are queued before the engine steps, in the order given, so that this frame can
    // take them.
    void frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events)
            queue->push(e);
        engine.frame(kFrame);
    }
    // Rounds to the nearest whole frame: 0.3 s gives 18 frames, even if the division comes out
    // just below 18.
    void seconds(double s) { engine.runFrames(int(s / kFrame + 0.5)); }
    // Made anew on each call, so that it works on the store the engine has now; the tests replace
    // that store with setStore.
    Progress progress() { return Progress(engine.store()); }

    // A missing spot throws with its name, which the test framework reports as a failure of that
    // test, instead of a null pointer being followed.
    DecorationController& spot(const char* name) {
        GameObject* go = engine.scene().findObject(name);
        if (!go) throw std::runtime_error(std::string("no spot ") + name);
        return *go->getComponent<DecorationController>();
    }
    // The path is looked up under the live UIManager's canvas, so open() must have run first.
    Transform& canvas(const char* path) {
        Transform* t = CanvasPaths::find(UIManager::instance->gameCanvas.get(), path);
        if (!t) throw std::runtime_error(std::string("no canvas element at ") + path);
        return *t;
    }
    // Slots run from 0 to 3. The same four buttons serve both environments, so what a slot stands
    // for depends on the one in view.
    Button& spotButton(int slot) {
        return *canvas(GardenPaths::kSpotButtons[size_t(slot)]).gameObject().getComponent<Button>();
    }
    // Relies on the order of the button's children: the count text is child 0 and the fill image,
    // read by fill(), is child 1.
    std::string countText(int slot) {
        return spotButton(slot).transform().child(0).gameObject().getComponent<Text>()->text();
    }
    float fill(int slot) {
        return spotButton(slot)
            .transform()
            .child(1)
            .gameObject()
            .getComponent<Image>()
            ->fillAmount();
    }
    GardenCameraMove& camera() { return *engine.scene().findFirst<GardenCameraMove>(); }
    float cameraZ() { return camera().gameCamera->position().z; }

    // A horizontal swipe at mid-height from x0 to x1 over the given frames, the finger held
    // down at the end; checkHeld runs after each frame of the drag.
    template <class Check>
    void dragHeld(float x0, float x1, int frames, Check checkHeld) {
        frame({InputEvent::down({x0, 480})});
        for (int i = 1; i <= frames; ++i) {
            // Computed from i rather than added up, so the last frame lands on x1. From 300 to 240
            // in 6 frames the finger moves 10 pixels a frame.
            frame({InputEvent::move({x0 + (x1 - x0) * float(i) / float(frames), 480})});
            checkHeld();
        }
    }

    Engine engine;
    std::shared_ptr<InputQueue> queue = std::make_shared<InputQueue>();
};

// The fountain is the third spot of the garden, under the third button.
constexpr int kFountain = 2;

// The stage costs 10 and already holds 4, so it needs 6. A balance of 8 pays those 6, keeps 2 and
// moves on to stage 1 with 0 stored. A balance of 3 is spent whole, which leaves the stage at 7 of
// 10.
TEST_F(GardenTest, ATapTakesWhatTheStageStillNeedsOrAllTheBalance) {
    struct Case {
        int balance;
        int left;
        const char* text;
        int stage;
        int stored;  ///< HammerIndexDecor3 after the tap
    };
    for (Case c : {Case{8, 2, "0 / 10", 1, 0}, Case{3, 0, "7 / 10", 0, 7}}) {
        engine.setStore(KeyValueStore::inMemory());
        progress().setHammerIndex(Decor::Decor3, 4);
        open();
        DecorationController& fountain = spot("Fountain");
        // Replaces the scene's own prices, so that the sums do not depend on the asset. The spot
        // and buttons were already set up by open(), hence the reload of the stored progress and
        // the new layout before the tap.
        fountain.hammerToUpgradeLevelbyBlevel = {10, 10, 10, 10};
        fountain.LoadStored();
        progress().setHammers(c.balance);
        UIManager::instance->garden.SetDecorPositionsAndDelegates(0);
        frame();
        spotButton(kFountain).click();
        // Checked before any time passes: only the tap that finished the stage leaves the button
        // locked.
        EXPECT_EQ(spotButton(kFountain).interactable(), c.stage == 0)
            << "a finished stage takes no tap until the next one opens";
        // The 0.1 s margin carries the test past the opening of the next stage; everything below
        // describes the state after it.
        seconds(DecorationController::kNextStageSeconds + 0.1);
        EXPECT_TRUE(spotButton(kFountain).gameObject().activeSelf()) << "the button stays";
        EXPECT_TRUE(spotButton(kFountain).interactable());
        EXPECT_EQ(progress().hammers(), c.left) << c.balance;
        EXPECT_EQ(
            canvas(EconomyPaths::kCounterHammerTextFull).gameObject().getComponent<Text>()->text(),
            std::to_string(c.left))
            << "the counter shows the balance left";
        // The stage is kept both in the spot and in the store, and the two must agree, or the next
        // visit would show another stage.
        EXPECT_EQ(fountain.decorUpgradeIndex, c.stage) << c.balance;
        EXPECT_EQ(progress().decorIndex(Decor::Decor3), c.stage) << c.balance;
        EXPECT_EQ(progress().hammerIndex(Decor::Decor3), c.stored) << c.balance;
        EXPECT_EQ(countText(kFountain), c.text) << c.balance;
        // The fill is the share paid into the current stage: 7 / 10 gives 0.7, and a newly opened
        // stage starts at 0.
        EXPECT_NEAR(fill(kFountain), c.stage ? 0.0f : 0.7f, 1e-5) << c.balance;
        EXPECT_EQ(fountain.transform().child(1).gameObject().activeSelf(), c.stage == 1)
            << "the second look";
    }
}

TEST_F(GardenTest, ATapWithoutHammersAndAFinishedSpotTakeNothing) {
    engine.setStore(KeyValueStore::inMemory());
    // The four stages are numbered 0 to 3, so index 4 means that all of them are done.
    progress().setDecorIndex(Decor::Decor1, 4);
    progress().setHammerIndex(Decor::Decor1, 4);
    open();
    frame();
    // The new store holds no hammers, so this tap has nothing to take, and neither the spot's
    // count nor the balance may change.
    spotButton(kFountain).click();
    EXPECT_EQ(spot("Fountain").collectedHammer, 0);
    EXPECT_EQ(progress().hammers(), 0);
    EXPECT_FALSE(spotButton(0).gameObject().activeSelf()) << "the finished flower bed's button";
}

// Each button stands on the screen where its spot's marker shows, in the garden and, once the
// camera has moved there, on the beach; a locked beach shows none. A garden opened on the
// beach lays the beach out from its first frame.
TEST_F(GardenTest, TheSpotButtonsStandOverTheirMarkersOfTheEnvironmentInView) {
    for (bool beachUnlocked : {false, true}) {
        engine.setStore(KeyValueStore::inMemory());
        progress().setEnvironmentUnlocked(EnvironmentType::Beach, beachUnlocked);
        open();
        for (int environment : {0, 1}) {
            if (environment == 1 && beachUnlocked) {
                // With the beach unlocked it is reached by storing it as current and reloading,
                // which tests the layout of the first frame. The locked beach is reached by moving
                // the camera instead.
                progress().setCurrentEnvironment("Beach");
                open();
                EXPECT_FLOAT_EQ(cameraZ(), GardenCameraMove::kEnvironmentSpacing);
            } else if (environment == 1) {
                camera().ToNextGarden(0, 1, 1, GardenCameraMove::kMoveSeconds, false);
                seconds(GardenCameraMove::kMoveSeconds + 0.1);
            }
            const bool shown = environment == 0 || beachUnlocked;
            for (int slot = 0; slot < 4; ++slot) {
                // The markers of both environments lie in one array, garden at 0 to 3 and beach at
                // 4 to 7: slot 2 on the beach is marker 6.
                const Transform& marker =
                    *UIManager::instance->decorButtonTransforms[size_t(slot + 4 * environment)];
                // Projected with the camera where it stands now, so the move or reload has to be
                // over. Only x and y are compared, within half a pixel, and also for the locked
                // beach, whose buttons are hidden but still placed.
                const Vec3 want = Camera::main()->worldToScreenPoint(marker.position());
                const Vec3 at = spotButton(slot).transform().position();
                EXPECT_EQ(spotButton(slot).gameObject().activeSelf(), shown) << slot;
                EXPECT_NEAR(at.x, want.x, 0.5f) << environment << " " << slot;
                EXPECT_NEAR(at.y, want.y, 0.5f) << environment << " " << slot;
            }
        }
    }
}

TEST_F(GardenTest, TheTabsShowTheShareSpentAsPercentSignThenTheNumber) {
    EXPECT_EQ(GardenScreen::percentText(0.45f), "% 45");
    engine.setStore(KeyValueStore::inMemory());
    // 10 for the finished flower bed, 1 + 2 + 3 and 2 more for the bench: 18 of 40.
    progress().setDecorIndex(Decor::Decor1, 4);
    // A finished spot keeps the 4 hammers of its last stage here, and they are already part of its
    // 10. Counting them again would give 22 of 40, or 55 percent.
    progress().setHammerIndex(Decor::Decor1, 4);
    // The bench is in its fourth stage: the three done cost 1 + 2 + 3, and the hammer index holds
    // only the 2 paid into the current one. Together with the flower bed that is 18 / 40 = 0.45.
    progress().setDecorIndex(Decor::Decor2, 3);
    progress().setHammerIndex(Decor::Decor2, 2);
    open();
    Transform& tab = canvas(GardenPaths::kTabs[0]);
    EXPECT_EQ(tab.child(2).gameObject().getComponent<Text>()->text(), "% 45");
    EXPECT_TRUE(tab.child(0).gameObject().activeSelf()) << "unlocked and selected";
    Transform& beach = canvas(GardenPaths::kTabs[1]);
    // A tab has separate children for its states: child 0 for unlocked and selected, child 9 for
    // locked and not selected.
    EXPECT_FALSE(beach.child(0).gameObject().activeSelf());
    EXPECT_TRUE(beach.child(9).gameObject().activeSelf()) << "locked, not selected";
}

// Starts one hammer short. Three finished spots make 30, and the fountain has 1 + 2 + 3 for its
// done stages and 3 of the last stage's 4, so 39 of 40 are spent. The tap takes 1 of the 5
// hammers.
TEST_F(GardenTest, TheBeachOpensOnTheTapThatFinishesTheGarden) {
    engine.setStore(KeyValueStore::inMemory());
    for (Decor d : {Decor::Decor1, Decor::Decor2, Decor::Decor4}) {
        progress().setDecorIndex(d, 4);
        progress().setHammerIndex(d, 4);
    }
    progress().setDecorIndex(Decor::Decor3, 3);
    progress().setHammerIndex(Decor::Decor3, 3);
    progress().setHammers(5);
    open();
    frame();
    EXPECT_FALSE(progress().environmentUnlocked(EnvironmentType::Beach));
    spotButton(kFountain).click();
    // No frame runs between the click and these checks, so the payment, the unlock and the switch
    // to the beach must all happen within the click itself.
    EXPECT_TRUE(progress().environmentUnlocked(EnvironmentType::Beach));
    EXPECT_EQ(progress().currentEnvironment(), "Beach");
    EXPECT_EQ(progress().hammers(), 4);
    EXPECT_EQ(StoreManager::instance->TotalSpentHammer(EnvironmentType::Garden), 40);
    EXPECT_FLOAT_EQ(StoreManager::instance->EnvironmentUnlockPercentage(EnvironmentType::Garden),
                    1);
    EXPECT_EQ(StoreManager::instance->CurrentEnvironment(), EnvironmentType::Beach);
    Transform& tab = canvas(GardenPaths::kTabs[0]);
    EXPECT_EQ(tab.child(2).gameObject().getComponent<Text>()->text(), "% 100");
    EXPECT_TRUE(canvas(GardenPaths::kTabs[1]).child(4).gameObject().activeSelf())
        << "the beach tab shows unlocked";
}

// The swipe covers 60 pixels, short of the 90 from which the camera follows the finger, so the
// camera must stay at 0 in every held frame.
TEST_F(GardenTest, AShortSwipeStaysWhileHeldAndSnapsBackOnRelease) {
    engine.setStore(KeyValueStore::inMemory());
    open();
    dragHeld(300, 240, 6, [&] { EXPECT_FLOAT_EQ(cameraZ(), 0); });
    frame({InputEvent::up()});
    // The release starts a transition even though the camera has not moved. Unlike a move to the
    // other environment, it leaves the buttons on screen.
    EXPECT_TRUE(camera().inTransition) << "the snap back runs";
    EXPECT_TRUE(spotButton(kFountain).gameObject().activeSelf()) << "a snap keeps the buttons";
    // Two extra frames let the snap finish despite the rounding to whole frames.
    seconds(GardenCameraMove::kSnapSeconds + 2 * kFrame);
    EXPECT_FALSE(camera().inTransition);
    EXPECT_FLOAT_EQ(cameraZ(), 0);
    EXPECT_EQ(camera().activeEnvironmentIndex, 0);
}

TEST_F(GardenTest, ALongSwipeLeftMovesToTheBeachAndTheSameSwipeThereOnlySnapsBack) {
    engine.setStore(KeyValueStore::inMemory());
    open();
    // Only some held frames can show movement: at 20 pixels a frame the finger passes 90 on the
    // fifth step, so the test asks whether the camera moved in at least one of them.
    bool followed = false;
    dragHeld(480, 80, 20, [&] { followed = followed || cameraZ() > 0; });
    EXPECT_TRUE(followed) << "past 90 pixels the camera follows the finger";
    // The finger is still down here, so the move to the beach starts during the drag, not on
    // release.
    EXPECT_TRUE(camera().inTransition);
    EXPECT_FALSE(spotButton(kFountain).gameObject().activeSelf()) << "hidden while moving";
    frame({InputEvent::up()});
    // The move began before the release, so less than 0.2 s of it is left after this wait, and the
    // 0.3 s that follow are enough to end it.
    seconds(GardenCameraMove::kMoveSeconds - 0.2);
    EXPECT_TRUE(camera().inTransition) << "the move takes 1.5 s";
    seconds(0.3);
    EXPECT_FALSE(camera().inTransition);
    EXPECT_FLOAT_EQ(cameraZ(), GardenCameraMove::kEnvironmentSpacing);
    EXPECT_EQ(camera().activeEnvironmentIndex, 1);

    // Starts from the camera's resting place at the beach and keeps the largest z of the drag,
    // because the snap back would hide how far it went.
    float furthest = cameraZ();
    dragHeld(480, 80, 20, [&] { furthest = std::max(furthest, cameraZ()); });
    EXPECT_GT(furthest, GardenCameraMove::kEnvironmentSpacing) << "the drag still follows";
    frame({InputEvent::up()});
    seconds(GardenCameraMove::kSnapSeconds + 2 * kFrame);
    // The beach is the last environment, so the same 400 pixels that left the garden end with the
    // camera and the index where they were.
    EXPECT_FALSE(camera().inTransition);
    EXPECT_EQ(camera().activeEnvironmentIndex, 1);
    EXPECT_FLOAT_EQ(cameraZ(), GardenCameraMove::kEnvironmentSpacing);
}

// The "+3" button shows the rewarded video "Extra_Hammers" through the advertising manager;
// once it has paid out the store grants three hammers and the counter shows them.
TEST_F(GardenTest, TheFreeHammersButtonPaysThreeHammersAfterItsVideo) {
    engine.setStore(KeyValueStore::inMemory());
    progress().setHammers(2);
    open();
    frame();
    Button& button =
        *canvas(GardenPaths::kHammerRewardedButton).gameObject().getComponent<Button>();
    ASSERT_TRUE(button.interactable()) << "the simulated publisher has a video";
    // The click only starts the video. The button stays locked and the hammers are not granted
    // until the reward command below reports it as watched.
    button.click();
    EXPECT_FALSE(button.interactable()) << "one video at a time";
    frame();
    std::string error;
    // Plays the publisher's part by reporting the reward for this placement. An assertion stops
    // the test here if the command is refused, since the balance could not be right after that.
    ASSERT_TRUE(runServiceCommand({"ad", "reward", "Extra_Hammers"}, error)) << error;
    frame();
    // The 2 stored hammers plus the 3 granted; the counter must show the same number without the
    // scene being reloaded.
    EXPECT_EQ(progress().hammers(), 5);
    EXPECT_EQ(
        canvas(EconomyPaths::kCounterHammerTextFull).gameObject().getComponent<Text>()->text(),
        "5");
}

}  // namespace
}  // namespace snoozle
