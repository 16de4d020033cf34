// Rewarded videos through the scripted mediation: what the player sees (time stopped while the
// video is up) and what the store is asked to grant, for each scripted result.
#include "monetization/AdsFixture.hpp"

#include "core/ports/SdkPort.hpp"

namespace snoozle::test {
namespace {

class SDKManagerRewardedTest : public AdsFixture {};

TEST_F(SDKManagerRewardedTest, TheManagerOnTheAdsSystemClaimsTheAdvertisingPort) {
    open(0);
    ASSERT_TRUE(SDKManager::instance);
    EXPECT_EQ(Port<SdkPort>::owner(), static_cast<Object*>(SDKManager::instance.get()));
    EXPECT_EQ(manager().sdkSceneType, SDKSceneType::Logo);
    EXPECT_TRUE(sdk->initialised());
    open(5);
    EXPECT_EQ(manager().sdkSceneType, SDKSceneType::Game);
}

TEST_F(SDKManagerRewardedTest, AVideoThatPaysReachesTheStoreUnderItsPlacementWithTimeStopped) {
    struct Case {
        const char* name;
        AdScript script;
        bool available;
        std::vector<std::string> rewards;
        bool stoppedWhileUp;
    };
    const Case cases[] = {
        {"fill", {.delayFrames = 3}, true, {"Skip_Ingame"}, true},
        {"reward after hidden",
         {.delayFrames = 3, .order = RewardOrder::AfterHidden},
         true,
         {"Skip_Ingame"},
         true},
        {"closed early", {.delayFrames = 3, .pays = false}, true, {}, true},
        {"no fill", {.fill = false, .delayFrames = 3}, false, {}, false},
        {"fail show", {.failShows = true, .delayFrames = 3}, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setAds(c.script);
        store.rewards.clear();
        open(5, 5);
        EXPECT_EQ(SdkPort::get().IsRewardedVideoAvailable(), c.available);
        SdkPort::get().ShowRewardedVideo("Skip_Ingame");
        frames(5);  // displayed (or failed) has arrived, the rest is on its way
        EXPECT_EQ(Time::timeScale() == 0, c.stoppedWhileUp);
        frames(20);
        EXPECT_EQ(store.rewards, c.rewards);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the level goes on";
        EXPECT_EQ(asked("show rewarded Skip_Ingame"), 1);
    }
}

TEST_F(SDKManagerRewardedTest, AVideoClosingAfterItsSceneWasLeftStillGivesTimeBack) {
    setAds({.delayFrames = 3});
    open(5, 5);
    SdkPort::get().ShowRewardedVideo("Shop_Money");
    frames(5);
    ASSERT_EQ(Time::timeScale(), 0);
    open(6, 6);  // the reward moved the player on before the video was closed
    frames(20);
    EXPECT_EQ(store.rewards, std::vector<std::string>{"Shop_Money"});
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace snoozle::test
