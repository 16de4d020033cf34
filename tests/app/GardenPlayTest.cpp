// The garden as a player reaches it: from a level's garden button, hammers poured into a spot,
// back to the level, and the program started again on the same saves. The real program on the
// game's build, driven only by taps.
#include <gtest/gtest.h>

#include <string>

#include "app/SnoozleProcess.hpp"

namespace snoozle {
namespace {

const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/app/scripts/";

test::ProcessResult play(const std::filesystem::path& saves, const std::string& script,
                         std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless",
                                     "--assets",
                                     std::string(SNOOZLE_TEST_DIR) + "/../assets",
                                     "--data-dir",
                                     saves.string(),
                                     "--script",
                                     kScripts + script + ".txt",
                                     "--frames",
                                     "900"};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::runSnoozle(args, saves / script);
}

TEST(GardenPlayTest, DecorationsBuiltInTheGardenStandAfterARestart) {
    const auto saves = test::freshFolder("garden-saves");
    const test::ProcessResult first = play(saves, "garden-first-visit", {"--level", "6"});
    EXPECT_EQ(first.err, "");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(first.out,
              "built the fountain two stages and a third begun, then went back to level 6\n");
    const test::ProcessResult again = play(saves, "garden-after-restart");
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(again.exitCode, 0) << again.out;
    EXPECT_EQ(again.out, "the fountain stood as it was left\n");
}

}  // namespace
}  // namespace snoozle
