/*
 * Covers the text commands that steer the simulated ads and reviews, first as bare word lists and
 * then against a running engine. The fixture connects listeners to the ad events and appends each
 * event to one string, so a single comparison at the end checks which events came, with which
 * placement and in what order. Commands go through a helper that keeps the error text, while shows
 * and review requests are made directly on the services.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/services/ServiceCommands.hpp"
#include "platform/services/ServicesSystem.hpp"
#include "platform/services/SimulatedAdMediation.hpp"
#include "platform/services/SimulatedReviewFlow.hpp"

namespace snoozle::test {
namespace {

using Words = std::vector<std::string>;
constexpr double kFrame = 1.0 / 60;

struct CheckCase {
    Words words;
    // Compared as a prefix of the real message, so a case may give just its beginning.
    const char* error;  // "" when valid
};

TEST(ServicesCommandsTest, WordsAreCheckedBeforeAnythingRuns) {
    const std::vector<CheckCase> cases = {
        {{"ad", "fill", "on"}, ""},
        {{"ad", "fill", "off"}, ""},
        {{"ad", "fail-show"}, ""},
        {{"ad", "close"}, ""},
        {{"ad", "reward", "Extra_Hammers"}, ""},
        {{"review", "ok"}, ""},
        {{"review", "fail"}, ""},
        {{"ad", "fill", "maybe"}, "usage: ad fill on|off"},
        {{"ad", "reward"}, "usage: ad fill on|off"},
        {{"ad", "close", "now"}, "usage: ad fill on|off"},
        {{"review"}, "usage: review ok|fail"},
        {{"reviews", "ok"}, "unknown service command 'reviews'"},
        {{}, "empty service command"},
    };
    for (const CheckCase& c : cases) {
        std::string error;
        EXPECT_EQ(checkServiceCommand(c.words, error), std::string(c.error).empty()) << c.error;
        // An empty prefix matches any text, so for the valid cases the check that counts is the
        // one on the result above.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(runServiceCommand({"ad", "close"}, error)) << "no engine";
    EXPECT_EQ(serviceCommandNames(), (Words{"ad", "review"}));
}

class ServicesCommandsRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine member exists by now, so the system has its ads. The cast reaches the
        // simulation's own type, whose events are connected below.
        ads = dynamic_cast<SimulatedAdMediation*>(&ServicesSystem::current().ads());
        ads->rewardReceived.add<&ServicesCommandsRun::onReward>();
        ads->rewardedHidden.add<&ServicesCommandsRun::onHidden>();
        ads->rewardedDisplayFailed.add<&ServicesCommandsRun::onFailed>();
        ads->rewardedAvailabilityChanged.add<&ServicesCommandsRun::onAvailable>();
        // The string is static because the listeners are, so text from an earlier test would
        // otherwise remain in it.
        log.clear();
    }
    bool run(Words words) {
        std::string error;
        const bool ok = runServiceCommand(words, error);
        lastError = error;
        return ok;
    }
    static void onReward(std::string p) { log += "reward(" + p + ") "; }
    static void onHidden(std::string p) { log += "hidden(" + p + ") "; }
    static void onFailed(std::string p, std::string) { log += "failed(" + p + ") "; }
    static void onAvailable(bool on) { log += on ? "available " : "unavailable "; }
    static inline std::string log;
    Engine engine;
    SimulatedAdMediation* ads = nullptr;
    std::string lastError;
};

TEST_F(ServicesCommandsRun, AdCommandsDriveTheSimulation) {
    EXPECT_FALSE(run({"ad", "close"}));
    EXPECT_EQ(lastError, "ad close: no ad is on screen");
    EXPECT_FALSE(run({"ad", "reward", "Shop_Money"}));
    EXPECT_EQ(lastError, "ad reward: no rewarded video is on screen");

    ads->showRewarded("Shop_Money");
    // The placement in the command need not match the one on screen. The reward carries the
    // command's name, while the hidden event that follows keeps Shop_Money.
    EXPECT_TRUE(run({"ad", "reward", "Not_A_Placement"})) << "the name given is the name paid";
    engine.frame(kFrame);
    EXPECT_TRUE(run({"ad", "fill", "off"}));
    EXPECT_FALSE(ads->rewardedAvailable());
    // With fill off there is no ad to show, so this ends as a display failure.
    ads->showRewarded("Skip_Level");
    EXPECT_TRUE(run({"ad", "fill", "on"}));
    // Arms a failure for one show: of the two calls below, the first fails and the second puts an
    // ad on screen for the close command.
    EXPECT_TRUE(run({"ad", "fail-show"}));
    ads->showRewarded("Unlock_Skin");
    ads->showRewarded("Unlock_Skin");
    EXPECT_TRUE(run({"ad", "close"})) << "the second show got through";
    engine.frame(kFrame);
    EXPECT_EQ(log,
              "reward(Not_A_Placement) hidden(Shop_Money) unavailable failed(Skip_Level) available "
              "failed(Unlock_Skin) hidden(Unlock_Skin) ");
}

TEST_F(ServicesCommandsRun, ReviewCommandsSetTheNextOutcome) {
    auto& review = ServicesSystem::current().review();
    std::vector<bool> results;
    // The outcome is set before the request that it applies to.
    EXPECT_TRUE(run({"review", "fail"}));
    review.requestAndLaunch([&](bool launched) { results.push_back(launched); });
    engine.frame(kFrame);
    EXPECT_TRUE(run({"review", "ok"}));
    review.requestAndLaunch([&](bool launched) { results.push_back(launched); });
    engine.frame(kFrame);
    EXPECT_NE(ServicesSystem::current().panel(), nullptr) << "the desktop review panel";
    // The second request has not answered, as its panel is still open, so the list holds just the
    // first result.
    EXPECT_EQ(results, std::vector<bool>{false});
}

}  // namespace
}  // namespace snoozle::test
