// Every level's solution scripts, found by name: tests/levels/entry-NN-win.txt and
// entry-NN-lose.txt play order entry NN (build index NN + 1) in the real program with a fresh
// data folder, by pointer and button presses only, from the scene's load to the win or the loss.
// A script ends by saying "won entry NN" or "lost entry NN", so a run that stops early, or
// ends elsewhere, cannot pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/SnoozleProcess.hpp"

namespace snoozle {
namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(SNOOZLE_TEST_DIR) / "levels";

// Enough for a long level at 60 frames a second; a script that waits longer has stalled.
constexpr int kFrameLimit = 60 * 150;

struct Solution {
    std::string file;  ///< entry-NN-win.txt
    int entry = 0;
    bool wins = true;
};

std::vector<Solution> solutions() {
    static const std::regex name(R"(entry-(\d\d)-(win|lose)\.txt)");
    std::vector<Solution> out;
    for (const auto& e : fs::directory_iterator(kLevels)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) out.push_back({file, std::stoi(m[1]), m[2] == "win"});
    }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.file < b.file; });
    return out;
}

class SolutionScriptTest : public testing::TestWithParam<Solution> {};

TEST_P(SolutionScriptTest, PlaysTheLevelToItsEnd) {
    const Solution& s = GetParam();
    const std::string scene = std::to_string(s.entry + 1);
    const test::ProcessResult r = test::runGameScript(
        "solution-" + s.file, (kLevels / s.file).string(), kFrameLimit, {"--scene", scene});
    char said[32];
    std::snprintf(said, sizeof said, "%s entry %02d\n", s.wins ? "won" : "lost", s.entry);
    EXPECT_EQ(r.err, "") << s.file;
    EXPECT_EQ(r.exitCode, 0) << s.file << "\n" << r.out;
    EXPECT_EQ(r.out, said) << s.file;
}

INSTANTIATE_TEST_SUITE_P(Levels, SolutionScriptTest, testing::ValuesIn(solutions()),
                         [](const testing::TestParamInfo<Solution>& i) {
                             return "entry" + std::to_string(i.param.entry) +
                                    (i.param.wins ? "Win" : "Lose");
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SolutionScriptTest);

}  // namespace
}  // namespace snoozle
