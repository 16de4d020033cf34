// The ports lower game code calls: the null service posts each operation's name and does
// nothing; a manager claims the slot when it is created, the first live one keeps it, and a
// destroyed one frees it for the next.
#include <gtest/gtest.h>

#include "core/ports/Feedback.hpp"
#include "core/ports/LevelInterface.hpp"
#include "core/ports/SdkPort.hpp"
#include "core/ports/StorePort.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle::test {
namespace {

// A feedback manager that counts what reaches it.
class CountingFeedback : public Component, public Feedback {
    SNOOZLE_COMPONENT(CountingFeedback, Component)
  public:
    int soft = 0;
    // Each component claims the slot for itself as it is created, so a scene holding two of them
    // makes two claims, and the order of creation decides which one is kept.
    void onCreate() override { Port<Feedback>::claim(*this, *this); }
    void SoftVibration() override { ++soft; }
};
SNOOZLE_REGISTER(CountingFeedback);

TEST(PortTest, TheNullServicesPostTheirOperationsAndAnswerNothingThere) {
    EventTrace::clear();
    struct Case {
        std::function<void()> call;
        const char* posted;
    };
    // A typed null for EXPECT_EQ to compare GameCanvas() with.
    Transform* none = nullptr;
    const Case cases[] = {
        {[] { Feedback::get().HeavyVibration(); }, "HapticManager.HeavyVibration"},
        {[] { Feedback::get().FailureVibration(); }, "HapticManager.FailureVibration"},
        {[] { SdkPort::get().ShowRewardedVideo("Skip_Ingame"); },
         "SDKManager.ShowRewardedVideo Skip_Ingame"},
        {[] { SdkPort::get().CrossPromo(true); }, "SDKManager.pubkitCrossPromo shown"},
        {[] { StorePort::get().OpenCloseStoreButton(false); },
         "StoreManager.OpenCloseStoreButton false"},
        {[] { LevelInterface::get().OpenGuiltyUI(); }, "LevelInterface.OpenGuiltyUI"},
        {[] { LevelInterface::get().HandOverToPlayer(); }, "UIManager.StartGameUI"},
        {[] { LevelInterface::get().HandOverToPlayer(); }, "LevelInterface.StartGameUI"},
        {[] { StorePort::get().EndLevelCoinActions(1); }, "StoreManager.LoadNextLevel"},
    };
    for (const Case& c : cases) {
        // HandOverToPlayer posts two events and has a row for each. Without a clear per case, the
        // second row would find LevelInterface.StartGameUI twice, once from each row's call.
        EventTrace::clear();
        c.call();
        EXPECT_EQ(EventTrace::count(c.posted), 1u) << c.posted;
    }
    // Queries on the null services answer false or null, so a caller can ask them with no manager
    // in the scene.
    EXPECT_FALSE(LevelInterface::present());
    EXPECT_EQ(LevelInterface::get().GameCanvas(), none);
    EXPECT_FALSE(SdkPort::get().IsRewardedVideoAvailable());
    EXPECT_FALSE(SdkPort::get().SDKShowInterstitial());
}

TEST(PortTest, TheFirstLiveManagerClaimsTheSlotAndADestroyedOneFreesIt) {
    Engine engine;
    // First gets its component before Second, so First is the expected owner. Both hold their own
    // counter, which shows where a call through the port ends up.
    engine.loadScene([](Scene& s) {
        s.createObject("First").addComponent<CountingFeedback>();
        s.createObject("Second").addComponent<CountingFeedback>();
    });
    engine.frame(1.0 / 60);
    auto* first = engine.scene().findObject("First")->getComponent<CountingFeedback>();
    auto* second = engine.scene().findObject("Second")->getComponent<CountingFeedback>();
    // The trace is not cleared again until the empty scene is loaded, so the counts below add up:
    // 0 after the first call, 1 after the second.
    EventTrace::clear();
    Feedback::get().SoftVibration();
    EXPECT_EQ(first->soft, 1);
    EXPECT_EQ(second->soft, 0) << "the first claimant keeps the slot";
    EXPECT_EQ(EventTrace::count("HapticManager.SoftVibration"), 0u) << "no null call";

    // The pointer first must not be read after this; the checks that follow use second and the
    // trace.
    engine.scene().destroy(first->gameObject());
    engine.frame(1.0 / 60);
    Feedback::get().SoftVibration();
    EXPECT_EQ(second->soft, 0) << "a destroyed owner frees the slot; nobody claims it again";
    // Second's claim was made once, at its creation, and lost. With the owner gone the call
    // therefore reaches the null service, which posts the one event.
    EXPECT_EQ(EventTrace::count("HapticManager.SoftVibration"), 1u);

    // A claim made while the slot is empty succeeds, even though Second is older and still alive.
    engine.scene().createObject("Third").addComponent<CountingFeedback>();
    engine.frame(1.0 / 60);
    Feedback::get().SoftVibration();
    EXPECT_EQ(engine.scene().findObject("Third")->getComponent<CountingFeedback>()->soft, 1);

    engine.loadScene([](Scene&) {});
    engine.frame(1.0 / 60);
    // The event from the call made while nobody owned the slot is still in the trace; without this
    // clear the count would be 2.
    EventTrace::clear();
    Feedback::get().SoftVibration();
    EXPECT_EQ(EventTrace::count("HapticManager.SoftVibration"), 1u) << "null again after unload";
}

}  // namespace
}  // namespace snoozle::test
