// The level interface in the real program on the game's build: a player's taps on the canvas
// through a lost and a won level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SnoozleProcess.hpp"

namespace snoozle {
namespace {

const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/ui/scripts/";

TEST(UIScriptTest, LostAndWonLevelsMoveOnThroughTheCanvasButtons) {
    const struct {
        const char* script;
        const char* said;
    } kCases[] = {{"lose-then-try-again", "lost level 1, then level 2\n"},
                  {"win-then-continue", "won level 1, then level 2\n"}};
    for (const auto& c : kCases) {
        const test::ProcessResult r =
            test::runGameScript(std::string("ui-") + c.script, kScripts + c.script + ".txt", 600);
        EXPECT_EQ(r.err, "") << c.script;
        EXPECT_EQ(r.exitCode, 0) << c.script << "\n" << r.out;
        EXPECT_EQ(r.out, c.said) << c.script;
    }
}

}  // namespace
}  // namespace snoozle
