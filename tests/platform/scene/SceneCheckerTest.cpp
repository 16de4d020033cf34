/*
 * Runs SceneChecker over build folders on disk and compares the problems it returns with what each
 * folder is known to hold. The broken build is checked against a table in two steps: each row must
 * match some reported problem, then the totals must agree, so an extra report fails as well as a
 * lost one. Two other folders must give no problems at all, and the last test pins the one-line
 * text form that the failure messages here also use. Tests that check a build finish by resetting
 * the layer names, so later tests in the same process start from the reset ones.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SceneProbes.hpp"
#include "platform/core/Layers.hpp"
#include "platform/scene/SceneChecker.hpp"

namespace snoozle::test {
namespace {

// Must have no trailing slash: parent_path() would then only strip the slash, and the assets
// folder would be looked for inside the tests folder.
const std::filesystem::path kTests(SNOOZLE_TEST_DIR);

// The three fields match with different strictness: file as a suffix, jsonPath exactly, message as
// a substring. An empty jsonPath therefore matches only a problem reported without a path, such as
// an unreadable file.
struct Expected {
    const char* file;  ///< tail of the file name
    const char* jsonPath;
    const char* message;  ///< part of the message
};

// One row per problem the broken build holds; nothing else may be reported.
const Expected kBroken[] = {
    {"scenes/UnknownComponent.json", "/objects/0/components/1/type",
     "unknown component 'Levitator'"},
    {"scenes/UnknownField.json", "/objects/0/colour", "unknown key 'colour' on an object"},
    {"scenes/UnknownField.json", "/objects/0/components/0/sped",
     "unknown field 'sped' on FieldProbe"},
    {"scenes/WrongType.json", "/objects/0/layer", "unknown layer \"Lava\""},
    {"scenes/WrongType.json", "/objects/0/components/1/speed", "expected a number, got \"fast\""},
    {"scenes/WrongType.json", "/objects/0/components/1/mood",
     "expected one of Smile, Sad, Swear, got \"Grumpy\""},
    {"scenes/WrongType.json", "/objects/0/components/1/steps/1", "expected a number, got \"two\""},
    {"scenes/WrongType.json", "/objects/0/components/1/tint",
     "or a colour \"#RRGGBBAA\", got \"#12345\""},
    {"scenes/WrongType.json", "/objects/0/components/1/count", "expected an integer, got 2.5"},
    {"scenes/WrongType.json", "/objects/0/components/1/mask/0", "got \"Nowhere\""},
    {"scenes/DanglingReference.json", "/objects/0/components/0/target",
     "no object at path 'A/Nobody'"},
    {"scenes/DanglingReference.json", "/objects/0/components/0/peer", "id \"ghost\" names nothing"},
    {"scenes/DanglingReference.json", "/objects/0/components/0/any", "name the component class"},
    {"scenes/DanglingReference.json", "/objects/0/components/0/anchor", "'A' has no LoadCounter"},
    {"scenes/MissingAsset.json", "/objects/0/components/0/icon",
     "missing asset: no sprite file 'sprites/none.png'"},
    {"scenes/MissingAsset.json", "/objects/1/components/0/icon",
     "'sprites/dot.wav' is not a sprite"},
    {"scenes/MissingAsset.json", "/objects/2/components/1/sprite",
     "missing asset: no sprite file 'sprites/gone.png'"},
    {"scenes/MissingAsset.json", "/objects/3/components/1/font",
     "missing asset: no font file 'fonts/gone.ttf'"},
    {"scenes/MissingChild.json", "/objects/0/components/0",
     "NeedsChildren on 'Canvas' child 1/0 ('Plain') holds no FieldProbe"},
    {"scenes/MissingChild.json", "/objects/1/components/0",
     "NeedsChildren on 'Bare' has no child 0"},
    {"scenes/MissingChild.json", "/objects/1/components/0",
     "NeedsChildren on 'Bare' has no child 1/0"},
    {"scenes/MissingChild.json", "/objects/0/components/0",
     "NeedsChildren on 'Canvas' probe has no child 0"},
    {"scenes/Malformed.json", "", "malformed JSON at line 3, column 18"},
    {"prefabs/Loop.json", "/children/0/prefab", "prefab prefabs/Loop.json contains itself"},
    {"prefabs/Gone.json", "", "cannot read the file"},
    {"scenes/BadPrefab.json", "/objects/1/prefab", "prefab prefabs/Gone.json cannot be used"},
    {"scenes/BadPrefab.json", "/objects/2/overrides/Lid",
     "no object at 'Lid' in the prefab instance"},
    {"scenes/Missing.json", "", "cannot read the file"},
};

// One indented line per problem, for failure output; empty when there are none.
std::string listing(const std::vector<SceneProblem>& problems) {
    std::string out;
    for (const SceneProblem& p : problems)
        out += "  " + p.text() + "\n";
    return out;
}

TEST(SceneCheckerTest, BrokenBuildReportsEveryProblemWithFileAndPath) {
    const auto problems = SceneChecker::checkBuild(kTests / "scenes" / "broken");
    // Rows are looked up independently, so report order does not matter. Where rows share file and
    // path, as the two for 'Bare' do, the message alone tells them apart.
    for (const Expected& e : kBroken) {
        const bool found =
            std::any_of(problems.begin(), problems.end(), [&](const SceneProblem& p) {
                return p.file.ends_with(e.file) && p.jsonPath == e.jsonPath &&
                       p.message.find(e.message) != std::string::npos;
            });
        EXPECT_TRUE(found) << e.file << " " << e.jsonPath << ": " << e.message << "\nseen:\n"
                           << listing(problems);
    }
    // Catches reports no row accounts for, duplicates included. A new fault in the broken build
    // needs its own row here.
    EXPECT_EQ(problems.size(), std::size(kBroken)) << listing(problems);
    // Reached even when checks above fail, since EXPECT macros do not leave the test.
    Layers::resetNames();
}

TEST(SceneCheckerTest, FixtureAndRealBuildsAreClean) {
    // The first folder contains the broken build, so this passes only if checking a folder does
    // not report the faults of a build nested in it.
    for (const auto& folder : {kTests / "scenes", kTests.parent_path() / "assets"}) {
        const auto problems = SceneChecker::checkBuild(folder);
        EXPECT_TRUE(problems.empty()) << folder << "\n" << listing(problems);
    }
    Layers::resetNames();
}

TEST(SceneCheckerTest, ProblemTextNamesFilePathAndMessage) {
    // The outer parentheses stop the preprocessor from splitting the braced list at its commas
    // into extra macro arguments.
    EXPECT_EQ(
        (SceneProblem{"tests/scenes/bad.json", "/objects/0/components/1/speed",
                      "expected a number, got \"fast\""})
            .text(),
        "tests/scenes/bad.json: /objects/0/components/1/speed: expected a number, got \"fast\"");
    // With an empty path its separator goes too, leaving one colon rather than two.
    EXPECT_EQ((SceneProblem{"a.json", "", "cannot read the file"}).text(),
              "a.json: cannot read the file");
}

}  // namespace
}  // namespace snoozle::test
