// The stats overlay's analytics line: the latest level events of the simulated publisher SDK.
#include <gtest/gtest.h>

#include "app/AnalyticsLine.hpp"
#include "platform/services/ScriptedPublisherSdk.hpp"

namespace snoozle::test {
namespace {

TEST(AnalyticsLineTest, ListsTheLatestLevelEventsOldestFirst) {
    ScriptedPublisherSdk sdk;
    EXPECT_EQ(AnalyticsLine::text(sdk), "analytics: none yet");
    sdk.levelStarted(1);
    EXPECT_EQ(AnalyticsLine::text(sdk), "analytics: 1 started");
    sdk.levelCompleted(1, {});
    sdk.levelStarted(2);
    sdk.levelCompleted(2, {});
    EXPECT_EQ(AnalyticsLine::text(sdk), "analytics: 1 completed, 2 started, 2 completed");
}

}  // namespace
}  // namespace snoozle::test
