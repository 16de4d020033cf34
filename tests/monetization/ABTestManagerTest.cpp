// The A/B manager on the game's own scenes: group tables pushed into the character and the
// level order, the interstitial rules the advertising manager reads, and the level-order test
// driven by a remote value through the real boot sequence. The advertising manager is played
// by the test through the ports: it runs AbTestPort::AssignGroups at each scene start and when
// the publisher's SDK is ready, and claims SdkPort where a build has the SDK.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HeldAbGroups.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/EventManager.hpp"
#include "core/LevelLayoutManager.hpp"
#include "core/StoredKeys.hpp"
#include "core/Traced.hpp"
#include "core/ports/AbTestPort.hpp"
#include "core/ports/SdkPort.hpp"
#include "monetization/ABTestManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/rig/PhysicsPuppet.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/services/ScriptedPublisherSdk.hpp"
#include "platform/services/ServicesSystem.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/ui/Button.hpp"
#include "ui/CanvasPaths.hpp"
#include "ui/UIManager.hpp"

namespace snoozle {
namespace {

const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";
constexpr int kLevelOne = 2;  // build index of scenes/Level1.json

// A build with the publisher's SDK, as its advertising manager is seen through the port: an
// interstitial loaded, the pacing allowing one, and the group assignment at its start.
class SdkStandIn : public Component, public SdkPort {
    SNOOZLE_COMPONENT(SdkStandIn, Component)
  public:
    int shown = 0;
    void onCreate() override {
        Port<SdkPort>::claim(*this, *this);
        isInterstitialAvailable = interstitialPacingAllows = true;
    }
    void onStart() override { AbTestPort::get().AssignGroups(); }
    bool SDKShowInterstitial() override {
        ++shown;
        return false;
    }
};

// The game's build with its advertising system switched off before creation, so that a test
// stands in for the SDK (or leaves it out) through the port.
class WithoutAdsSystem : public SceneSource {
  public:
    int sceneCount() const override { return files_.sceneCount(); }
    std::unique_ptr<Scene> build(int index, std::string& error) override {
        std::unique_ptr<Scene> scene = files_.build(index, error);
        if (GameObject* ads = scene ? scene->findObject("AdsSystem") : nullptr)
            ads->setActive(false);
        return scene;
    }
    std::filesystem::path assetFolder() const override { return files_.assetFolder(); }

  private:
    FileSceneSource files_{kAssets};
};

void assignGroups() {
    AbTestPort::get().AssignGroups();
}

class ABTestManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEnabled(false);
        SdkPort::get().resetFields();
        engine.setSceneSource(std::make_unique<FileSceneSource>(kAssets));
        sdk = std::make_shared<ScriptedPublisherSdk>();
        ServicesSystem::current().setPublisher(sdk);
    }
    void TearDown() override {
        Time::setTimeScale(1);
        SdkPort::get().resetFields();
        Log::setEnabled(true);
    }
    // Opens a scene and runs its first frame (create, start).
    void open(int index) {
        engine.loadScene(index);
        engine.frame(1.0 / 60);
    }
    void seconds(double s) { engine.runFrames(int(s * 60 + 0.5)); }
    // The SDK starts with these remote values and reports ready in the next frame.
    void remote(const std::string& key, int value) {
        sdk->remoteConfig().set(key, value);
        sdk->initialise();
        engine.frame(1.0 / 60);
    }
    ABTestManager& manager() { return *ABTestManager::instance; }
    KeyValueStore& store() { return engine.store(); }
    Engine engine;
    std::shared_ptr<ScriptedPublisherSdk> sdk;
};

// The copies that are on, in the character's and the level order's declaration order.
std::string copiesOn(Scene& scene) {
    const SnoozleCharacter& c = *scene.findFirst<SnoozleCharacter>();
    const LevelLayoutManager& l = *LevelLayoutManager::instance;
    const std::pair<const char*, bool> all[] = {
        {"canSkipCinematic", c.canSkipCinematic},
        {"cameraFollowWithLerp", c.cameraFollowWithLerp},
        {"ragdollPassOut", c.ragdollPassOut},
        {"canOutlinePulsate", c.canOutlinePulsate},
        {"canGreenSpheresScale", c.canGreenSpheresScale},
        {"canHandCircleAnim", c.canHandCircleAnim},
        {"changeFont", c.changeFont},
        {"playAudio", c.playAudio},
        {"speed1", c.speed1},
        {"speed2", c.speed2},
        {"_improvedControlls", c._improvedControlls},
        {"startWithNewTutorial", l.startWithNewTutorial},
        {"addingClarityAndTutorials", l.addingClarityAndTutorials},
        {"necessaryTextOnly", l.necessaryTextOnly},
        {"_levelLayoutAlternative01", l._levelLayoutAlternative01},
        {"orange", AbTestPort::get().flags.areOutlinesOrange},
    };
    std::string on;
    for (const auto& [name, value] : all)
        if (value) on += std::string(on.empty() ? "" : " ") + name;
    return on;
}

// Each case sets iterations One to Five in turn; a group outside the table (the last case)
// leaves the copies of the case before.
TEST_F(ABTestManagerTest, GroupsOfIterationsOneToFiveReachTheCharacterAndTheLevelOrderAtOnce) {
    struct Case {
        int one, two, three, four, five;
        const char* on;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 0, "ragdollPassOut speed1 orange"},
        {1, 1, 2, 2, 1,
         "canSkipCinematic cameraFollowWithLerp changeFont speed2 _improvedControlls orange"},
        {1, 0, 3, 0, 0, "canSkipCinematic playAudio speed1 speed2 orange"},
        {2, 2, 1, 3, 2,
         "ragdollPassOut canOutlinePulsate canGreenSpheresScale canHandCircleAnim "
         "startWithNewTutorial addingClarityAndTutorials necessaryTextOnly "
         "_levelLayoutAlternative01"},
        {3, -1, 4, 4, 3,
         "ragdollPassOut canOutlinePulsate canGreenSpheresScale canHandCircleAnim "
         "startWithNewTutorial addingClarityAndTutorials necessaryTextOnly "
         "_levelLayoutAlternative01"},
    };
    open(kLevelOne);
    for (const Case& c : cases) {
        ABTestManager& m = manager();
        m.SetControlGroupIterationOne(c.one);
        m.SetControlGroupIterationTwo(c.two);
        m.SetControlGroupIterationThree(c.three);
        m.SetControlGroupIterationFour(c.four);
        m.SetControlGroupIterationFive(c.five);
        EXPECT_EQ(copiesOn(engine.scene()), c.on) << c.one << c.two << c.three << c.four << c.five;
        EXPECT_EQ(store().getInt(StoredKeys::CurrentControlGroupIterationFive, -9), c.five);
    }
}

// The groups a fresh game is created with, and kept by the assignment while no test is open
// and no debug choice is held.
TEST_F(ABTestManagerTest, CreationSetsTheFixedGroups) {
    open(kLevelOne);
    ABTestManager& m = manager();
    for (bool assigned : {false, true}) {
        if (assigned) {
            m.abTest2Open = m.abTest5Open = m.abTestNoTouchInterstitial = false;
            assignGroups();
        }
        EXPECT_EQ(m.CurrentControlGroupIterationOne(), 0) << assigned;
        EXPECT_EQ(m.CurrentControlGroupIterationTwo(), 0) << assigned;
        EXPECT_EQ(m.CurrentControlGroupIterationThree(), 3) << assigned;
        EXPECT_EQ(m.CurrentControlGroupIterationFour(), 0) << assigned;
        EXPECT_EQ(m.CurrentControlGroupIterationFive(), 0) << assigned;
        EXPECT_EQ(m.CurrentControlGroup_InterstitalOps(), 0) << assigned;
        // The no-touch test, closed here, goes to group 0 in the assignment.
        EXPECT_EQ(m.CurrentControlGroup_NoTouchInterstitial(), assigned ? 0 : 2);
    }
    const SnoozleCharacter& c = *engine.scene().findFirst<SnoozleCharacter>();
    EXPECT_FALSE(c.canSkipCinematic);
    EXPECT_FALSE(c.cameraFollowWithLerp);
}

// The default group of iteration One has no skip button in level 1's opening. In the skip
// group, chosen as a tester would (stored and held under the debug switch), the opening shows
// it, and a press runs the rest of it five times faster.
TEST_F(ABTestManagerTest, SkipGroupShowsTheSkipButtonInTheOpeningAndHurriesIt) {
    open(kLevelOne);
    EXPECT_FALSE(UIManager::instance->skipButton);
    const Transform* button =
        CanvasPaths::find(UIManager::instance->gameCanvas.get(), CanvasPaths::kSkipCinematicButton);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->gameObject().activeInHierarchy());
    engine.setSceneSource(
        std::make_unique<test::HeldAbGroups>(std::make_unique<FileSceneSource>(kAssets),
                                             std::vector<test::AbChoice>{{AbIteration::One, 1}}));
    open(kLevelOne);
    EXPECT_EQ(manager().CurrentControlGroupIterationOne(), 1);
    UIManager& ui = *UIManager::instance;
    ASSERT_TRUE(ui.skipButton);
    EXPECT_TRUE(ui.skipButton->gameObject().activeInHierarchy());
    ui.skipButton->onClick().invoke(*ui.skipButton);
    EXPECT_FLOAT_EQ(Time::timeScale(), 5);
}

// A hit in the pass-out group leaves the character a limp ragdoll, without control, until it
// stands up again with the puppet's own weights; the skip group only shakes it out. Either
// way control comes back at the end.
TEST_F(ABTestManagerTest, PassOutGroupKnocksTheCharacterOutAsARagdoll) {
    struct Case {
        int groupOne;
        bool limp;
    };
    for (Case c : {Case{0, true}, Case{1, false}, Case{2, true}}) {
        open(kLevelOne);
        manager().SetControlGroupIterationOne(c.groupOne);
        SnoozleCharacter& character = *engine.scene().findFirst<SnoozleCharacter>();
        PhysicsPuppet& puppet = *character.puppet;
        character.playerController->canHold = true;
        character._followPath = true;
        character.PassOut(3);
        seconds(0.7);
        EXPECT_NEAR(puppet.pinWeight, c.limp ? 0.0f : 1.0f, 1e-4) << c.groupOne;
        EXPECT_NEAR(puppet.muscleWeight, c.limp ? 0.2f : 1.0f, 1e-4) << c.groupOne;
        EXPECT_NEAR(puppet.mappingWeight, c.limp ? 0.8f : 1.0f, 1e-4) << c.groupOne;
        if (c.limp) {
            EXPECT_FALSE(character.playerController->canHold) << c.groupOne;
            EXPECT_FALSE(character._followPath) << c.groupOne;
        }
        seconds(c.limp ? 3.9 : 2.4);
        EXPECT_NEAR(puppet.pinWeight, 1.0f, 1e-4) << c.groupOne;
        EXPECT_NEAR(puppet.mappingWeight, 1.0f, 1e-4) << c.groupOne;
        EXPECT_NEAR(puppet.muscleWeight, 1.0f, 1e-4) << c.groupOne;
        EXPECT_TRUE(character.playerController->canHold) << c.groupOne;
        EXPECT_TRUE(character._followPath) << c.groupOne;
    }
}

// The game switches the engine's log off when its A/B manager is created; a verbose run
// (traced writes on) keeps it.
TEST_F(ABTestManagerTest, CreationSwitchesTheLogOffUnlessTheRunIsVerbose) {
    for (bool verbose : {false, true}) {
        Log::setEnabled(true);
        TracedWrites::setEnabled(verbose);
        open(kLevelOne);
        EXPECT_EQ(Log::enabled(), verbose) << verbose;
        TracedWrites::setEnabled(false);
    }
}

// Voice-over lines are never spoken at level 5, whether the group is set at creation or later.
TEST_F(ABTestManagerTest, VoiceOverPlaysInItsGroupExceptAtLevelFive) {
    struct Case {
        int level, groupThree;
        bool playAudio;
    };
    for (Case c : {Case{4, 3, true}, Case{5, 3, false}, Case{6, 3, true}, Case{4, 2, false}}) {
        store().setInt(StoredKeys::CurrentLevel, c.level);
        open(kLevelOne);
        SnoozleCharacter& character = *engine.scene().findFirst<SnoozleCharacter>();
        EXPECT_EQ(character.playAudio, c.level != 5) << "creation, level " << c.level;
        manager().SetControlGroupIterationThree(c.groupThree);
        EXPECT_EQ(character.playAudio, c.playAudio) << c.level << " group " << c.groupThree;
    }
}

// With the SDK the assignment at scene start puts interstitial ops in group 0: the win pop-up
// opens at once. Without it nothing assigns, and the creation's early interstitial stands.
TEST_F(ABTestManagerTest, EarlyInterstitialBeforeTheWinScreenOnlyWithoutTheSdk) {
    struct Case {
        bool withSdk;
        bool early;
    };
    engine.setSceneSource(std::make_unique<WithoutAdsSystem>());
    for (Case c : {Case{true, false}, Case{false, true}}) {
        open(kLevelOne);
        SdkStandIn* standIn = nullptr;
        if (c.withSdk)
            standIn = &engine.scene().createObject("AdsStandIn").addComponent<SdkStandIn>();
        else
            SdkPort::get().isInterstitialAvailable = SdkPort::get().interstitialPacingAllows = true;
        engine.frame(1.0 / 60);
        EXPECT_EQ(manager().CurrentControlGroup_InterstitalOps(), 0);
        EXPECT_EQ(AbTestPort::get().flags.showInterstitialBeforeWinScreen, c.early) << c.withSdk;
        EventManager::WinEvent();
        UIManager& ui = *UIManager::instance;
        EXPECT_EQ(ui.levelFinishUI, !c.early) << c.withSdk;
        seconds(0.6);
        EXPECT_EQ(ui.beforePreWinLevelPopUp, c.early) << c.withSdk;
        if (standIn) {
            EXPECT_EQ(standIn->shown, 0);
        }
        SdkPort::get().resetFields();
    }
}

// The standard interstitial's lowest level as the pacing reads it through the port: the
// interstitial-ops group's level while that test runs, none while it is off.
TEST_F(ABTestManagerTest, LowestInterstitialLevelFollowsTheOpsGroupWhileItsTestRuns) {
    const struct {
        bool testOn;
        int group, lowest;
    } cases[] = {{true, 0, 0}, {true, 2, 3}, {true, 3, 5}, {false, 3, 0}};
    for (const auto& c : cases) {
        open(kLevelOne);
        manager().abTestInterstitialOps = c.testOn;
        manager().SetGroup(AbIteration::InterstitialOps, c.group);
        EXPECT_EQ(AbTestPort::get().minLevelForEarlyInterstitial(), c.lowest)
            << "group " << c.group << (c.testOn ? "" : " with the test off");
    }
}

// The no-touch rule as the advertising manager reads it through the port: the remote group
// while the test is open, the stored group when the remote value is 0, the debug choice under
// debug, off while the test is closed.
TEST_F(ABTestManagerTest, NoTouchInterstitialSecondsFromTheRemoteGroup) {
    struct Case {
        bool open, debug;
        int stored, remoteGroup;
        float seconds;
    };
    const Case cases[] = {{true, false, 2, 3, 15}, {true, false, 2, 0, 10},
                          {false, false, 2, 3, 0}, {true, true, 1, 3, 7},
                          {true, false, 2, 1, 7},  {true, false, 2, 9, 10}};
    for (const Case& c : cases) {
        open(kLevelOne);
        remote(ABTestManager::kRemoteNoTouch, c.remoteGroup);
        ABTestManager& m = manager();
        m.SetControlControlGroup_NoTouchInterstitial(c.stored);
        m.abTestNoTouchInterstitial = c.open;
        m.abTestNoTouchInterstitialDebug = c.debug;
        AbTestPort::get().AssignGroups();
        EXPECT_FLOAT_EQ(AbTestPort::get().mindurationForNoTouchInterstitial(), c.seconds)
            << c.open << c.debug << " stored " << c.stored << " remote " << c.remoteGroup;
    }
}

// Level 6 from a fresh boot: logo, loading, then the level the order gives. A remote group 2
// of the level-order test opens the alternative order's entry 46 (build index 47) instead of
// entry 17; group 1 keeps the order and improves the controls.
TEST_F(ABTestManagerTest, RemoteLevelOrderGroupOpensTheAlternativeEntryAtLevelSix) {
    struct Case {
        int remoteGroup, scene;
        bool improved;
    };
    for (Case c : {Case{2, 47, false}, Case{0, 18, false}, Case{1, 18, true}}) {
        engine.setStore(KeyValueStore::inMemory());
        store().setInt(StoredKeys::CurrentLevel, 6);
        sdk->remoteConfig().set(ABTestManager::kRemoteIterationFive, c.remoteGroup);
        sdk->ready.add<&assignGroups>();
        open(0);
        sdk->initialise();
        int seen = -1;
        for (int frame = 0; frame < 200 && engine.scene().buildIndex() != c.scene; ++frame) {
            if (engine.scene().buildIndex() != seen) assignGroups();
            seen = engine.scene().buildIndex();
            engine.frame(1.0 / 60);
        }
        EXPECT_EQ(engine.scene().buildIndex(), c.scene) << "remote group " << c.remoteGroup;
        engine.frame(1.0 / 60);
        EXPECT_EQ(engine.scene().findFirst<SnoozleCharacter>()->_improvedControlls, c.improved);
        sdk->ready.remove<&assignGroups>();
    }
}

}  // namespace
}  // namespace snoozle
