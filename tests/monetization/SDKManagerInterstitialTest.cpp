// Interstitials under the pacing rules, driven through the real level scenes and the scripted
// mediation: what each rule lets through, and that no scripted result leaves the player stuck.
#include "monetization/AdsFixture.hpp"

#include "character/PlayerController.hpp"
#include "core/EventManager.hpp"
#include "core/Progress.hpp"
#include "core/ports/LevelInterface.hpp"
#include "core/ports/SdkPort.hpp"
#include "platform/services/ScriptedReviewFlow.hpp"
#include "platform/ui/Button.hpp"
#include "ui/CanvasPaths.hpp"
#include "ui/UIManager.hpp"

namespace snoozle::test {
namespace {

// Opens fixture levels, lets scripted seconds pass and compares what the mediation was asked to
// show with what the pacing rules allow. Requests go in through the same ports the game uses, and
// the results are read from the mediation's call log, the time scale, the character's hold state
// and the stored progress. Many tests run a table of cases in one engine, so state carries over
// from case to case. Backends and A/B values are therefore set before the level opens, and counts
// are mostly taken as differences from a snapshot.
class SDKManagerInterstitialTest : public AdsFixture {
  public:
    // Opens a level well past the launch cooldown, with its first interstitial loaded.
    void openLevel(int level, int index = 5) {
        open(index, level);
        seconds(21);
    }
    long shown() const { return asked("show interstitial"); }
    int scene() { return engine.scene().buildIndex(); }
    PlayerController& controller() { return *engine.scene().findFirst<PlayerController>(); }
    void watchRewarded() {
        SdkPort::get().ShowRewardedVideo("Skip_Ingame");
        frames(3);
    }
    void watchInterstitial() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the calling
        // case would still run on after a refusal here.
        ASSERT_TRUE(SdkPort::get().SDKShowInterstitial());
        frames(3);
    }
};

// The end of a level asks for an interstitial the way the store does (StorePort::LoadNextLevel).
TEST_F(SDKManagerInterstitialTest, TheEndOfLevelInterstitialWaitsOutTheCooldownAndTheLevelTest) {
    struct Case {
        const char* name;
        void (SDKManagerInterstitialTest::*before)();
        double secondsBefore;
        bool opsTest;
        int minLevel, level;
        bool shown;
    };
    using T = SDKManagerInterstitialTest;
    // The times bracket the cooldown: 10 s after an ad is refused and 21 s is allowed. The levels
    // bracket the group's minimum: with 5, level 4 is refused and level 5 itself passes.
    const Case cases[] = {
        {"rewarded 10 s before", &T::watchRewarded, 10, false, 0, 6, false},
        {"rewarded 21 s before", &T::watchRewarded, 21, false, 0, 6, true},
        {"interstitial 10 s before", &T::watchInterstitial, 10, false, 0, 6, false},
        {"no ad yet", nullptr, 0, false, 0, 2, true},
        {"ops group 3 at level 4", nullptr, 0, true, 5, 4, false},
        {"ops group 3 at level 1", nullptr, 0, true, 5, 1, false},
        {"ops group 3 at level 5", nullptr, 0, true, 5, 5, true},
        {"ops group 2 at level 3", nullptr, 0, true, 3, 3, true},
        {"ops test off at level 1", nullptr, 0, false, 5, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The A/B manager answers the group's lowest level only while the test runs.
        ab.minLevel = c.opsTest ? c.minLevel : 0;
        openLevel(c.level);
        if (c.before) (this->*c.before)();
        seconds(c.secondsBefore);
        // The mediation is shared by all the cases and its log keeps growing. The snapshot also
        // leaves out the interstitial that watchInterstitial has just shown.
        const long before = shown();
        StorePort::get().LoadNextLevel();
        EXPECT_EQ(shown() - before, c.shown ? 1 : 0);
        frames(3);
        EXPECT_EQ(Progress::current().level(), c.level + 1) << "the next level comes either way";
    }
}

TEST_F(SDKManagerInterstitialTest, AnInterstitialStopsTimeUntilItCloses) {
    // The delay keeps the ad up long enough to be observed: after 6 frames time is still stopped,
    // and after 12 the ad has closed and time runs again.
    setAds({.delayFrames = 4});
    openLevel(6);
    // Taken after the level opened, so the first load is not counted and the difference is the
    // reload alone.
    const long loads = asked("load interstitial");
    SdkPort::get().SDKShowInterstitial();
    frames(6);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    frames(6);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(asked("load interstitial") - loads, 1) << "the next one loads once it closed";
}

TEST_F(SDKManagerInterstitialTest, APlayerWhoDoesNotTouchGetsAnInterstitialAfterTheNoTouchTime) {
    struct Case {
        const char* name;
        bool testOn, grabs, wins;
        long shownAfterOnce, shownAfterTwice;
    };
    const Case cases[] = {
        {"untouched", true, false, false, 1, 2},
        {"grabbed", true, true, false, 0, 0},
        {"won", true, false, true, 0, 0},
        {"test off", false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ab.noTouchSeconds = c.testOn ? 10 : 0;
        open(5, 6);  // no intro: play starts at the end of the first frame
        ASSERT_TRUE(SdkPort::get().hasCinematicFinished);
        manager().ShowInterstitialAd();  // one a moment ago: the standard rule would refuse
        seconds(5);
        if (c.grabs) LevelInterface::get().FirstGrab();
        if (c.wins) EventManager::WinEvent();
        // Leaves out the interstitial shown by hand above. With a no-touch time of 10 s, the waits
        // of 5 and 5.1 s add up to 10.1 s and bring one ad, and another 10.1 s brings the second.
        const long before = shown();
        seconds(5.1);
        EXPECT_EQ(shown() - before, c.shownAfterOnce);
        seconds(10.1);
        EXPECT_EQ(shown() - before, c.shownAfterTwice) << "and again while still untouched";
    }
}

TEST_F(SDKManagerInterstitialTest, AMidLevelInterstitialCountsDownThenTakesTheCharacterAway) {
    struct Case {
        int level, index;
        bool shown;
    };
    for (Case c : {Case{5, 5, true}, Case{8, 9, true}, Case{4, 5, false}, Case{1, 5, false}}) {
        SCOPED_TRACE(c.level);
        // A delay of 30 frames is half a second, so the ad is still up at the check 3.1 s after
        // the grab and gone by the one 1.5 s later.
        setAds({.delayFrames = 30});
        openLevel(c.level, c.index);
        seconds(5);  // past the mid-level cooldown of 25 s from the start
        LevelInterface::get().FirstGrab();
        const long before = shown();
        // The checks at 2.9 s and 3.1 s sit on either side of the 3 s countdown.
        seconds(2.9);
        EXPECT_EQ(shown(), before) << "the countdown runs first";
        EXPECT_TRUE(controller().canHold);
        seconds(0.2);
        EXPECT_EQ(shown() - before, c.shown ? 1 : 0);
        EXPECT_EQ(controller().canHold, !c.shown) << "out of the player's hands while the ad is up";
        seconds(1.5);
        EXPECT_TRUE(controller().canHold);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(SDKManagerInterstitialTest, TheGardenNeverGetsAMidLevelInterstitial) {
    open(SceneSystem::kGardenScene, 6);
    seconds(26);
    // Set by hand so that the garden looks like running play. With 26 s gone and 5 s more to cover
    // a countdown, only the scene itself is left to hold the ad back.
    SdkPort::get().inGameplayState = true;
    seconds(5);
    EXPECT_EQ(shown(), 0);
}

TEST_F(SDKManagerInterstitialTest, EveryScriptedResultReachesTheNextLevel) {
    struct Case {
        const char* name;
        AdScript script;
        bool early;
    };
    const Case cases[] = {
        {"fill, end of level", {}, false},
        {"no fill, end of level", {.fill = false}, false},
        {"fail show, end of level", {.failShows = true}, false},
        {"fill, before the win screen", {}, true},
        {"no fill, before the win screen", {.fill = false}, true},
        {"fail show, before the win screen", {.failShows = true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setAds(c.script);
        ab.flags.showInterstitialBeforeWinScreen = c.early;
        // Level 6 is opened in scene 7, so the check at the end can tell that another scene was
        // loaded.
        openLevel(6, 7);
        EventManager::WinEvent();
        seconds(2);
        EXPECT_TRUE(UIManager::instance->winGameUI->activeSelf()) << "the win screen opens";
        Transform* next = CanvasPaths::find(UIManager::instance->gameCanvas.get(),
                                            CanvasPaths::kWinContinueButton);
        ASSERT_TRUE(next);
        next->gameObject().getComponent<Button>()->click();
        frames(3);
        EXPECT_EQ(Progress::current().level(), 7);
        EXPECT_NE(scene(), 7) << "the next level's scene";
        // A failed or missing ad must not leave time stopped, or the next level would open frozen.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(SDKManagerInterstitialTest, LevelStartsAndCompletionsAreReportedOnceEach) {
    struct Case {
        bool fromGarden;
        std::vector<LevelEvent> events;
    };
    // The flag in an event is false for a start and true for a completion. Coming from the garden,
    // the level reports no start here, only its completion.
    for (const Case& c : {Case{false, {{false, 6}, {true, 6}}}, Case{true, {{true, 6}}}}) {
        SCOPED_TRACE(c.fromGarden);
        // A new publisher for each case starts with an empty event list, so the whole list can be
        // compared.
        setPublisher();
        engine.store().setInt(StoredKeys::FromGardenScene, c.fromGarden ? 1 : 0);
        open(7, 6);
        SdkPort::get().SDKLevelCompleted();  // as the store reports a won level
        EXPECT_EQ(sdk->levelEvents(), c.events);
    }
}

TEST_F(SDKManagerInterstitialTest, AStoreBuildStartsNoServiceAndShowsNoStandardInterstitial) {
    // The fixture reads this flag when it builds a scene's document, so it is set before the level
    // opens. It is static, and TearDown puts it back for the tests that follow.
    appStoreBuild = true;
    openLevel(6);
    EXPECT_FALSE(sdk->initialised());
    // Counts cannot be negative, so a sum of zero means neither call was made.
    EXPECT_EQ(asked("track network state on") + asked("load interstitial"), 0);
    EXPECT_FALSE(SdkPort::get().SDKShowInterstitial());
    EXPECT_FALSE(SdkPort::get().IsRewardedVideoAvailable());
    StorePort::get().LoadNextLevel();
    frames(3);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(Progress::current().level(), 7);
}

TEST_F(SDKManagerInterstitialTest, RemoteValuesReplaceTheCooldown) {
    struct Case {
        const char* remote;
        bool shown;
    };
    // The request comes 10 s after a rewarded video. The built-in cooldown refuses it, a remote 5
    // s lets it through and a remote 30 s refuses it again.
    for (Case c : {Case{nullptr, false}, Case{"5", true}, Case{"30", false}}) {
        SCOPED_TRACE(c.remote ? c.remote : "none");
        if (c.remote)
            sdk->remoteConfig().set("InterstitialCooldown", std::stof(c.remote));
        else
            sdk->remoteConfig().unset("InterstitialCooldown");
        openLevel(6);
        watchRewarded();
        seconds(10);
        EXPECT_EQ(SdkPort::get().SDKShowInterstitial(), c.shown);
    }
}

TEST_F(SDKManagerInterstitialTest, TheWinPopUpOfLevelsThreeAndTwentyAsksForTheReview) {
    auto review = std::make_shared<ScriptedReviewFlow>();
    services().setReview(review);
    for (int level : {2, 3, 4, 20}) {
        // One review flow serves all four levels, so requests are compared per level, while the
        // launches at the end are the total for levels 3 and 20.
        const int before = review->requests();
        open(5, level);
        EventManager::WinEvent();
        seconds(2);
        EXPECT_EQ(review->requests() - before, level == 3 || level == 20 ? 1 : 0) << level;
    }
    EXPECT_EQ(review->launches().size(), 2u) << "each granted request is launched";
}

}  // namespace
}  // namespace snoozle::test
