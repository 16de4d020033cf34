// `--check-scenes` on the game's build and on fixtures: child paths that components claim and
// the scene files several build indices share.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/SceneCheckCommand.hpp"
#include "app/SnoozleProcess.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Layers.hpp"
#include "platform/scene/SceneChecker.hpp"

namespace snoozle {

/// Claims child paths by index below its object, one of them on every child.
class ChildPathProbe : public Component {
    SNOOZLE_COMPONENT(ChildPathProbe, Component)
  public:
    static void describe(TypeBuilder<ChildPathProbe>& b) {
        // The star stands for each child. Holder has children 0 and 1, so this claim covers 0/0
        // and 1/0: the test below expects the first to lack a Text and the second to be missing.
        // The plain claim on 0/0 asks only that the child exists, so it adds no report.
        b.requiresChildren({"0/0", "2"}).requireChild("*/0", "Text");
    }
};
SNOOZLE_REGISTER(ChildPathProbe);

namespace {

const std::filesystem::path kTests = SNOOZLE_TEST_DIR;
const std::filesystem::path kFixture = kTests / "core/scenes/required-children";

std::string listing(const std::vector<SceneProblem>& problems) {
    std::string out;
    for (const SceneProblem& p : problems)
        out += "  " + p.text() + "\n";
    return out;
}

TEST(SceneCheckTest, ClaimedChildPathsAreReportedWithFileObjectAndPath) {
    const auto problems = SceneChecker::checkBuild(kFixture);
    struct Expected {
        const char* file;
        const char* jsonPath;
        const char* message;
    };
    // The first two rows come from a strip that is there but incomplete. The third row's canvas
    // lacks 2/10/0 itself, so that path alone is reported and not the children below it.
    const Expected expected[] = {
        {"scenes/Strips.json", "/objects/0/components/0",
         "LevelLayoutManager on 'Systems' _gameCanvas child 2/10/0/1/3 ('Icon') holds no Image"},
        {"scenes/Strips.json", "/objects/0/components/0",
         "LevelLayoutManager on 'Systems' _gameCanvas has no child 2/10/0/1/4"},
        {"scenes/Strips.json", "/objects/0/components/2",
         "LevelLayoutManager on 'Systems' _gameCanvas has no child 2/10/0"},
        {"scenes/Probe.json", "/objects/0/components/0",
         "ChildPathProbe on 'Holder' has no child 2"},
        {"scenes/Probe.json", "/objects/0/components/0",
         "ChildPathProbe on 'Holder' child 0/0 ('A0') holds no Text"},
        {"scenes/Probe.json", "/objects/0/components/0",
         "ChildPathProbe on 'Holder' has no child 1/0"},
    };
    for (const Expected& e : expected) {
        const bool found =
            std::any_of(problems.begin(), problems.end(), [&](const SceneProblem& p) {
                // The file is matched by its tail, since the reported name may carry a longer
                // path; JSON path and message must match whole.
                return p.file.ends_with(e.file) && p.jsonPath == e.jsonPath &&
                       p.message == e.message;
            });
        EXPECT_TRUE(found) << e.message << "\nseen:\n" << listing(problems);
    }
    // The six expected rows all differ, so with each one found above, a total of six leaves no
    // room for an extra or repeated report.
    EXPECT_EQ(problems.size(), std::size(expected))
        << "a canvas without the strip is one gap; the manager without a canvas and the second "
           "build index of Probe.json add nothing\n"
        << listing(problems);
}

TEST(SceneCheckTest, SharedDesignsAreListedAfterTheProblems) {
    std::ostringstream out;
    EXPECT_EQ(SceneCheckCommand::run(kFixture, out), 1);
    const std::string text = out.str();
    const std::string shared =
        "shared design: scenes/Probe.json plays build indices 1-2 (2 scenes)\n";
    // Without this stop a shorter text would make the unsigned subtraction below wrap, and substr
    // would throw out_of_range.
    ASSERT_GE(text.size(), shared.size()) << text;
    EXPECT_EQ(text.substr(text.size() - shared.size()), shared) << text;
    // Layer names are reset by a static call, not through an object of this test, so they would
    // otherwise stay as they are for later tests in the process.
    Layers::resetNames();
}

TEST(SceneCheckTest, IndexRuns) {
    struct Case {
        std::vector<int> indices;
        const char* text;
    };
    // Neighbouring indices join into a run, and a pair already counts as one: 2, 3, 4, 7, 9, 10
    // gives 2-4, then 7 alone, then 9-10. The rows are all ascending, and an empty list gives
    // empty text.
    const Case cases[] = {{{}, ""},
                          {{7}, "7"},
                          {{2, 3}, "2-3"},
                          {{2, 3, 4, 7, 9, 10}, "2-4, 7, 9-10"},
                          {{1, 3, 5}, "1, 3, 5"}};
    for (const Case& c : cases)
        EXPECT_EQ(SceneCheckCommand::indexRuns(c.indices), c.text);
}

// Builds that read well but that the game cannot play through: each row is one report, and
// nothing else is reported for its build.
TEST(SceneCheckTest, UnplayableBuildsAreReported) {
    const std::filesystem::path broken = kTests / "scenes/broken";
    struct Row {
        std::filesystem::path build;
        const char* file;  ///< tail of the file name
        const char* jsonPath;
        const char* message;  ///< part of the message
    };
    // Both TruncatedController rows look at one problem: the first checks which controller is
    // named, the second the cause given in the same message. An empty jsonPath goes with a problem
    // of the scene as a whole.
    const Row rows[] = {
        {broken / "logo-only.json", "broken/logo-only.json", "/scenes",
         "the game opens the loading scene at build index 1 and levels from index 2, but the "
         "build lists 1 scene(s)"},
        {broken / "unplayable.json", "scenes/LoadingWithoutOrder.json", "",
         "SceneSystem on 'Systems' moves on to the next level, but the scene has no "
         "LevelLayoutManager"},
        {broken / "unplayable.json", "scenes/TruncatedController.json",
         "/objects/1/components/0/controller",
         "unusable animation controller 'animations/Truncated.controller.json': "},
        {broken / "unplayable.json", "scenes/TruncatedController.json",
         "/objects/1/components/0/controller", "malformed JSON at line 7"},
        {broken / "unplayable.json", "scenes/SpriteFolder.json",
         "/objects/0/components/1/specialLevelInformationList/0",
         "missing asset: no sprite file 'sprites/folder.png'"},
    };
    std::map<std::filesystem::path, std::vector<SceneProblem>> seen;
    std::map<std::filesystem::path, size_t> expected;
    for (const Row& row : rows) {
        // Several rows share a build, so each build is checked once and its problems are kept for
        // the count at the end.
        if (!seen.contains(row.build)) seen[row.build] = SceneChecker::checkBuild(row.build);
        const auto& problems = seen[row.build];
        const bool found =
            std::any_of(problems.begin(), problems.end(), [&](const SceneProblem& p) {
                return p.file.ends_with(row.file) && p.jsonPath == row.jsonPath &&
                       p.message.find(row.message) != std::string::npos;
            });
        EXPECT_TRUE(found) << row.file << " " << row.jsonPath << ": " << row.message << "\nseen:\n"
                           << listing(problems);
        // The second TruncatedController row adds nothing, as its problem is already counted:
        // unplayable.json has four rows but expects three problems, logo-only.json one.
        expected[row.build] += std::string_view(row.message) == "malformed JSON at line 7" ? 0 : 1;
    }
    for (const auto& [build, problems] : seen)
        EXPECT_EQ(problems.size(), expected[build]) << build << "\n" << listing(problems);
    Layers::resetNames();
}

TEST(SceneCheckTest, GameBuildIsCleanAndShowsWhichLevelsShareTheStandIn) {
    const auto dir = test::freshFolder("check-game");
    const auto r = test::runSnoozle(
        {"--check-scenes", "--assets", (kTests.parent_path() / "assets").string()}, dir);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // The whole output is compared, so a single problem line would fail the test. The runs add up
    // to 32 + 9 + 13 = 54 scenes; indices 36 and 46 are not in the list and split it.
    EXPECT_EQ(
        r.out,
        "shared design: scenes/Level.json plays build indices 4-35, 37-45, 47-59 (54 scenes)\n");
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace snoozle
