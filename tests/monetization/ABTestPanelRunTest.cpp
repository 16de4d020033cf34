// The real program with the game's build: the hidden test panel driven as a tester would, by
// key and button presses.
#include <gtest/gtest.h>

#include <string>

#include "app/SnoozleProcess.hpp"

namespace snoozle {
namespace {

TEST(ABTestPanelRunTest, PanelCyclesTheLevelOrderGroupAndTheNextSceneFollowsIt) {
    const std::string script = SNOOZLE_TEST_DIR "/monetization/scripts/ab-test-panel.txt";
    const test::ProcessResult r =
        test::runGameScript("play-ab-test-panel", script, 600, {"--level", "6"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out,
              "cycled the level-order group to 2 and the next level followed the alternative "
              "order\n");
}

}  // namespace
}  // namespace snoozle
