/*
 * Drives the ad backends through the engine's frame loop and checks which events reach a
 * component, in what order and on which frame. A listener component subscribes when its scene is
 * created and appends each event to a static log, which the tests compare as one string.
 * ScriptedAdMediation plays fixed scripts of fill, delay, failure and reward, while
 * SimulatedAdMediation shows a panel with a countdown. The backend has to be installed before the
 * listener's scene is loaded, because the listener subscribes to whichever backend is current at
 * that moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/ScriptedAdMediation.hpp"
#include "platform/services/ServicesSystem.hpp"

namespace snoozle::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Writes "<frame>:<event>" for every ad event, as a game's ad manager would subscribe.
class AdListener : public Component {
    SNOOZLE_COMPONENT(AdListener, Component)
  public:
    // The log is static so that it outlives the listener, and listeners from different scenes
    // write to the same one.
    static inline std::string log;
    static inline uint64_t firstFrame = 0;
    static inline bool offMainThread = false;
    static inline std::thread::id mainThread;
    uint64_t lastOnFrame = 0;  ///< frame of the last onFrame call

    // There is no matching unsubscribe; the last test relies on the events skipping receivers that
    // are gone.
    void onCreate() override {
        AdMediation& ads = ServicesSystem::current().ads();
        ads.interstitialLoaded.add<&AdListener::loaded>(this);
        ads.interstitialLoadFailed.add<&AdListener::loadFailed>(this);
        ads.interstitialDisplayed.add<&AdListener::displayed>(this);
        ads.interstitialDisplayFailed.add<&AdListener::displayFailed>(this);
        ads.interstitialHidden.add<&AdListener::hidden>(this);
        ads.rewardedDisplayed.add<&AdListener::rDisplayed>(this);
        ads.rewardReceived.add<&AdListener::rReward>(this);
        ads.rewardedHidden.add<&AdListener::rHidden>(this);
        ads.rewardedDisplayFailed.add<&AdListener::rFailed>(this);
        ads.rewardedAvailabilityChanged.add<&AdListener::available>(this);
    }
    void onFrame() override { lastOnFrame = Time::frameCount(); }

    void note(const std::string& what) {
        // Once set, the flag stays set, so a single event from another thread is enough to fail
        // the check at the end.
        offMainThread |= std::this_thread::get_id() != mainThread;
        // Ad events must arrive before the components' onFrame of the same frame. One that comes
        // later, or straight from a show call between two frames, gets this mark, and the log no
        // longer equals the expected text.
        if (lastOnFrame == Time::frameCount()) log += "(after onFrame!) ";
        log += std::to_string(Time::frameCount() - firstFrame) + ":" + what + " ";
    }
    void loaded() { note("loaded"); }
    void loadFailed(std::string why) { note("loadFailed(" + why + ")"); }
    void displayed() { note("displayed"); }
    void displayFailed(std::string why) { note("displayFailed(" + why + ")"); }
    void hidden() { note("hidden"); }
    void rDisplayed(const std::string& p) { note("displayed(" + p + ")"); }
    void rReward(const std::string& p) { note("reward(" + p + ")"); }
    void rHidden(const std::string& p) { note("hidden(" + p + ")"); }
    void rFailed(const std::string& p, const std::string& why) {
        note("failed(" + p + ": " + why + ")");
    }
    // None of the expected logs holds this entry, so an availability change raised in a test that
    // compares the log would fail it.
    void available(bool on) { note(on ? "available" : "unavailable"); }
};
SNOOZLE_REGISTER(AdListener);

class ServicesAdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Static members keep their values from one test to the next, so each test starts them
        // afresh.
        AdListener::log.clear();
        AdListener::offMainThread = false;
        AdListener::mainThread = std::this_thread::get_id();
    }
    // Installs a backend, loads a scene with a listener; frame numbers count from here.
    template <class Backend>
    Backend& install(std::shared_ptr<Backend> backend) {
        // The backend goes in before the scene, since the listener subscribes in onCreate.
        // ServicesSystem must also keep its share of the pointer: the local one ends with this
        // call, and the returned reference would dangle.
        ServicesSystem::current().setAds(backend);
        engine.loadScene([](Scene& s) { s.createObject("Ads").addComponent<AdListener>(); });
        engine.frame(kFrame);
        // Taken after the frame that created the listener, so the next frame to run is logged as
        // 1.
        AdListener::firstFrame = Time::frameCount();
        return *backend;
    }
    Engine engine;
};

struct ScriptCase {
    const char* name;
    AdScript script;
    bool interstitial;  // else a rewarded video under "Shop_Money"
    const char* expected;
};

class ServicesAdScripts : public ServicesAdsTest,
                          public ::testing::WithParamInterface<ScriptCase> {};

// Interstitials load at once and show between frames 10 and 11; rewarded videos show at once.
TEST_P(ServicesAdScripts, EventsArriveInTheScriptedOrderOnTheirFrames) {
    const ScriptCase& c = GetParam();
    auto& ads = install(std::make_shared<ScriptedAdMediation>(c.script));
    if (c.interstitial) {
        ads.loadInterstitial();
        // Leaves time for the load to finish even with a delay of 3, so the show call comes after
        // frame 10 in each script.
        engine.runFrames(10, kFrame);
        ads.showInterstitial();
    } else {
        EXPECT_EQ(ads.rewardedAvailable(), c.script.fill);
        ads.showRewarded("Shop_Money");
    }
    // Runs well past the last expected event, frame 18 in the table, so a stray or repeated event
    // would also end up in the log.
    engine.runFrames(30, kFrame);
    EXPECT_EQ(AdListener::log, c.expected);
    EXPECT_FALSE(AdListener::offMainThread);
    EXPECT_EQ(ads.panel(), nullptr) << "every scripted ad ends by itself";
}

AdScript script(bool fill, bool failShows, int delay, RewardOrder order, bool pays) {
    // The values are matched to AdScript by position, and swapping the two leading booleans would
    // still compile.
    return AdScript{fill, failShows, delay, order, pays};
}
constexpr auto kBefore = RewardOrder::BeforeHidden;
constexpr auto kAfter = RewardOrder::AfterHidden;

// A step takes 1 + delay frames. With delay 2 a rewarded video is displayed on frame 3 and hidden
// on 3 + 3 = 6. With delay 3 the interstitial loads on 4, is shown after frame 10, and so is
// displayed on 14 and hidden on 18. The case names become test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Services, ServicesAdScripts,
    ::testing::Values(
        ScriptCase{"RewardBeforeHidden", script(true, false, 0, kBefore, true), false,
                   "1:displayed(Shop_Money) 2:reward(Shop_Money) 2:hidden(Shop_Money) "},
        ScriptCase{"RewardAfterHidden", script(true, false, 0, kAfter, true), false,
                   "1:displayed(Shop_Money) 2:hidden(Shop_Money) 2:reward(Shop_Money) "},
        ScriptCase{"ClosedWithoutReward", script(true, false, 0, kBefore, false), false,
                   "1:displayed(Shop_Money) 2:hidden(Shop_Money) "},
        ScriptCase{"RewardedDelayedTwoFrames", script(true, false, 2, kAfter, true), false,
                   "3:displayed(Shop_Money) 6:hidden(Shop_Money) 6:reward(Shop_Money) "},
        ScriptCase{"RewardedNoFill", script(false, false, 0, kBefore, true), false,
                   "1:failed(Shop_Money: no rewarded video is available) "},
        ScriptCase{"RewardedFailsToShow", script(true, true, 1, kBefore, true), false,
                   "2:failed(Shop_Money: the ad failed to display) "},
        ScriptCase{"InterstitialShown", script(true, false, 0, kBefore, true), true,
                   "1:loaded 11:displayed 12:hidden "},
        ScriptCase{"InterstitialDelayed", script(true, false, 3, kBefore, true), true,
                   "4:loaded 14:displayed 18:hidden "},
        ScriptCase{"InterstitialNoFill", script(false, false, 0, kBefore, true), true,
                   "1:loadFailed(no fill) 11:displayFailed(no interstitial is loaded) "},
        ScriptCase{"InterstitialFailsToShow", script(true, true, 0, kBefore, true), true,
                   "1:loaded 11:displayFailed(the ad failed to display) "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesAdsTest, TheDesktopPanelCountsDownOnUnscaledTimeAndPaysOnlyWhenWatched) {
    auto& ads = install(std::make_shared<SimulatedAdMediation>());
    // With scaled time the countdown would stand still at 5 and the close button would never be
    // enabled.
    Time::setTimeScale(0);  // the game freezes time while an ad is open
    ads.showRewarded("Skip_Ingame");
    const ServicePanel* panel = ServicesSystem::current().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title(), "Rewarded video: Skip_Ingame");
    EXPECT_EQ(panel->secondsShown(), 5);
    EXPECT_FALSE(ServicesSystem::current().pressClose())
        << "close is disabled during the countdown";
    // 60 frames of 1/60 s make one second, so 5 drops to 4. The next 240 bring the total to 300
    // frames, or five seconds, and enable the button.
    engine.runFrames(60, kFrame);
    EXPECT_EQ(ServicesSystem::current().panel()->secondsShown(), 4);
    engine.runFrames(240, kFrame);
    EXPECT_TRUE(ServicesSystem::current().panel()->closeEnabled());
    EXPECT_TRUE(ServicesSystem::current().pressClose());
    // Closing only queues the outcome; reward and hidden are delivered on the following frame,
    // number 301.
    engine.frame(kFrame);
    EXPECT_EQ(AdListener::log,
              "1:displayed(Skip_Ingame) 301:reward(Skip_Ingame) 301:hidden(Skip_Ingame) ");

    AdListener::log.clear();
    // Restarts the numbering, so the second video is again displayed on frame 1. Closing it after
    // 30 frames puts hidden on 31.
    AdListener::firstFrame = Time::frameCount();
    ads.showRewarded("Shop_Money");
    engine.runFrames(30, kFrame);
    EXPECT_TRUE(ads.close()) << "closing early is allowed from code and scripts";
    engine.frame(kFrame);
    EXPECT_EQ(AdListener::log, "1:displayed(Shop_Money) 31:hidden(Shop_Money) ") << "no reward";
    // The time scale is set through a static call, so it is put back to 1 and not left at 0 for
    // what runs next.
    Time::setTimeScale(1);
}

TEST_F(ServicesAdsTest, BannerLoadsAtTheBottomAndShowsUntilHidden) {
    auto& ads = install(std::make_shared<SimulatedAdMediation>());
    ads.trackNetworkState(true);
    ads.loadBanner(BannerPosition::Bottom);
    EXPECT_FALSE(ads.bannerShown()) << "not before it has loaded";
    // Loading finishes within a frame, whereas hiding and showing a loaded banner below take
    // effect at once.
    engine.frame(kFrame);
    EXPECT_TRUE(ServicesSystem::current().bannerShown());
    ads.hideBanner();
    EXPECT_FALSE(ads.bannerShown());
    ads.showBanner();
    EXPECT_TRUE(ads.bannerShown());
    ads.showRewarded("Unlock_Skin");
    ads.showInterstitial();
    // Calls are recorded when they are made, so no frame is needed after the last two. Hiding and
    // showing the banner leave no entry.
    EXPECT_EQ(ads.calls(),
              (std::vector<std::string>{"track network state on", "load banner bottom",
                                        "show rewarded Unlock_Skin", "show interstitial"}));
}

TEST_F(ServicesAdsTest, EventsOutliveScenesAndSkipDestroyedReceivers) {
    // Only the delay is set; the expected log relies on the defaults of the other members, which
    // fill the request and pay the reward before hidden.
    auto& ads = install(std::make_shared<ScriptedAdMediation>(AdScript{.delayFrames = 2}));
    ads.showRewarded("End_Level_Winnings");
    // Queued before any frame runs, so the scene changes while the ad is still waiting for its
    // first event on frame 3.
    engine.loadScene([](Scene& s) { s.createObject("Next").addComponent<AdListener>(); });
    engine.runFrames(10, kFrame);
    // The old listener is gone with its scene; the new one (subscribed at create) hears it all.
    EXPECT_EQ(AdListener::log,
              "3:displayed(End_Level_Winnings) 6:reward(End_Level_Winnings) "
              "6:hidden(End_Level_Winnings) ");
}

}  // namespace
}  // namespace snoozle::test
