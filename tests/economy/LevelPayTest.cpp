// The real program on the game's build, played as a new player would: level 1 won with the
// arrow stopped in the centre zone and the x5 video taken, then, after a restart of the
// program on the same saves, level 2 won without the video.
#include <gtest/gtest.h>

#include <string>

#include "app/SnoozleProcess.hpp"

namespace snoozle::test {
namespace {

const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/economy/scripts/";

ProcessResult playIn(const std::filesystem::path& dir, const std::string& script,
                     const std::vector<std::string>& extra) {
    std::vector<std::string> args = {
        "--headless",      "--assets",   std::string(SNOOZLE_TEST_DIR) + "/../assets",
        "--data-dir",      dir.string(), "--script",
        kScripts + script, "--frames",   "3200"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runSnoozle(args, dir);
}

TEST(LevelPayTest, LevelOneTakenTimesFivePaysFiveHundredAndTheBalanceSurvivesARestart) {
    const auto dir = freshFolder("economy-pay");
    const ProcessResult first = playIn(dir, "first-win-times-five.txt", {});
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.out, "won entry 01\ntook x5 on level 1: 500 coins and 5 hammers\n");
    const ProcessResult second = playIn(dir, "second-win-plain.txt", {"--scene", "1"});
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(second.out, "won level 2 plainly: 600 coins and 11 hammers\n");
}

TEST(LevelPayTest, WithoutAVideoNoRewardedButtonCanBePressedAndOnlyThePlainPayOutCounts) {
    const auto dir = freshFolder("economy-nofill");
    const ProcessResult r = playIn(dir, "win-without-fill.txt", {"--ads", "nofill"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "no video: 100 coins, nothing to press\n");
}

}  // namespace
}  // namespace snoozle::test
