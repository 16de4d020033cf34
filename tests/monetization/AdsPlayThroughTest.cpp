// The game itself plays levels 1 to 8 in a row under each ad mode (tests/monetization/scripts):
// with ads, interstitials come only where the rules allow and every level's start and
// completion is reported; with ads that never fill or never show, every level is still left.
#include <gtest/gtest.h>

#include <string>

#include "app/SnoozleProcess.hpp"

namespace snoozle::test {
namespace {

const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/monetization/scripts/";

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(AdsPlayThroughTest, EveryAdModeReachesTheNextLevelAndReportsEachLevel) {
    struct Case {
        const char *mode, *script;
        int interstitials, failures;
    };
    // With ads: one at the end of each of the eight levels and one mid-level in levels 5 to 8.
    // Without: each end's request fails (nofill: nothing loaded), and failshow's mid-level ones.
    const Case cases[] = {{"fill", "levels-one-to-eight.txt", 12, 0},
                          {"nofill", "levels-without-ads.txt", 0, 6},
                          {"failshow", "levels-without-ads.txt", 0, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto dir = freshFolder(std::string("ads-") + c.mode);
        const ProcessResult r = runSnoozle(
            {"--headless", "--verbose", "--ads", c.mode, "--data-dir", (dir / "data").string(),
             "--script", kScripts + c.script, "--frames", "40000"},
            dir);
        ASSERT_EQ(r.exitCode, 0) << r.err
                                 << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
        EXPECT_EQ(count(r.out, "event SDKManager.interstitial shown"), c.interstitials);
        EXPECT_EQ(count(r.out, "event SDKManager.interstitial failed"), c.failures);
        const int levels = c.interstitials ? 8 : 6;
        for (int level = 1; level <= levels; ++level) {
            const std::string n = "Publisher: level " + std::to_string(level);
            EXPECT_EQ(count(r.out, n + " started\n"), 1) << level;
            EXPECT_EQ(count(r.out, n + " completed\n"), 1) << level;
        }
    }
}

}  // namespace
}  // namespace snoozle::test
