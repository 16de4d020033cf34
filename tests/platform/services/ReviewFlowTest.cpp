/*
 * Checks when a review request answers, what it launches and what the player sees, by stepping the
 * engine between the request and its callback. Two tests install a scripted flow with a fixed
 * outcome and delay, and the third uses the flow that the services system starts with. The fixture
 * captures log lines throughout, so a failed request can be shown to leave no trace.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/ScriptedReviewFlow.hpp"
#include "platform/services/ServicesSystem.hpp"

namespace snoozle::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class ServicesReviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override { Log::setSink({}); }
    Engine engine;
    std::vector<std::string> lines;
};

TEST_F(ServicesReviewTest, AFailedRequestEndsSilentlyWithoutALaunchOrARetry) {
    // The request is set to fail after two frames. The later 100 frames leave ample room for a
    // retry to show up.
    auto flow = std::make_shared<ScriptedReviewFlow>(false, 2);
    ServicesSystem::current().setReview(flow);
    std::vector<bool> results;
    flow->requestAndLaunch([&](bool launched) { results.push_back(launched); });
    engine.runFrames(2, kFrame);
    EXPECT_TRUE(results.empty()) << "the answer waits two frames";
    engine.runFrames(100, kFrame);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(flow->requests(), 1) << "no retry";
    EXPECT_TRUE(flow->launches().empty());
    EXPECT_EQ(ServicesSystem::current().panel(), nullptr);
    EXPECT_TRUE(lines.empty()) << "nothing is logged";
}

TEST_F(ServicesReviewTest, ASuccessfulRequestLaunchesWithItsInfo) {
    auto flow = std::make_shared<ScriptedReviewFlow>(true, 0);
    ServicesSystem::current().setReview(flow);
    std::vector<bool> results;
    flow->requestAndLaunch([&](bool launched) { results.push_back(launched); });
    flow->requestAndLaunch([&](bool launched) { results.push_back(launched); });
    engine.runFrames(5, kFrame);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    // The requests overlap, and each launch carries the info of its own request, in order.
    EXPECT_EQ(flow->launches(), (std::vector<std::string>{"review-1", "review-2"}));
}

TEST_F(ServicesReviewTest, TheDesktopFlowShowsAPanelUntilClosed) {
    // A reference cast throws if another kind of flow is installed, which fails the test.
    auto& flow = dynamic_cast<SimulatedReviewFlow&>(ServicesSystem::current().review());
    bool done = false;
    flow.requestAndLaunch([&](bool launched) { done = launched; });
    engine.frame(kFrame);
    const ServicePanel* panel = ServicesSystem::current().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->kind(), ServicePanel::Kind::Review);
    // Closing is refused while the panel is new; 60 frames, one second, later it is accepted.
    EXPECT_FALSE(ServicesSystem::current().pressClose());
    engine.runFrames(60, kFrame);
    EXPECT_TRUE(ServicesSystem::current().pressClose());
    EXPECT_FALSE(done) << "the callback waits for the next frame";
    engine.frame(kFrame);
    EXPECT_TRUE(done);
    EXPECT_EQ(ServicesSystem::current().panel(), nullptr);
}

}  // namespace
}  // namespace snoozle::test
