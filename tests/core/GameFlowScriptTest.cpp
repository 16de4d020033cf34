// The game's boot and scene sequence on the real build, driven by automation scripts: the
// program itself for what a player can do, the in-process runner for steps that only the
// level user interface will call (scripts reach them with `call`).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/HeadlessRunner.hpp"
#include "app/SnoozleProcess.hpp"

namespace snoozle {
namespace {

const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/core/scripts/";
const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";

struct FlowRun {
    int code;
    std::string out, err;
};

// The real program on the real build, with a fresh data folder.
FlowRun program(const std::string& name, std::vector<std::string> extra) {
    const test::ProcessResult r =
        test::runGameScript("flow-" + name, kScripts + name + ".txt", 600, extra);
    return {r.exitCode, r.out, r.err};
}

TEST(GameFlowScriptTest, FreshDataFolderBootsLogoLoadingThenSceneTwo) {
    const FlowRun r = program("fresh-boot", {});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "booted into scene 2\n");
}

TEST(GameFlowScriptTest, StoredLevelFiveBootsIntoTheGardenWhoseButtonOpensLevelFive) {
    const FlowRun r = program("garden-level-five", {"--level", "5"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "garden to level 5\n");
}

TEST(GameFlowScriptTest, MilestoneStripOnTheLevelScene) {
    for (const char* level : {"1", "54", "55"}) {
        const FlowRun r =
            program(std::string("milestones-level-") + level, {"--scene", "2", "--level", level});
        EXPECT_EQ(r.err, "") << "level " << level;
        EXPECT_EQ(r.code, 0) << "level " << level;
    }
}

TEST(GameFlowScriptTest, NextLevelStepFromLevelFourOpensTheGardenThenLevelsFiveAndSix) {
    const FlowRun r = program("next-level-from-four", {"--level", "4"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
}

TEST(GameFlowScriptTest, SelectedLevelIsClampedAndGoesThroughTheGardenCheck) {
    const FlowRun r = program("selected-level", {"--level", "1"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
}

// A call that cannot be made stops the run and names the line and what is wrong: class,
// operation and argument when the script loads, the object when the line is reached.
TEST(GameFlowScriptTest, CallCommandNamesWhatItCannotDo) {
    const struct {
        const char* line;
        const char* error;
    } kCases[] = {
        {"call Systems SceneSystem.NoSuchStep", "SceneSystem has no operation NoSuchStep"},
        {"call Systems NoSuchClass.Step", "no component class NoSuchClass"},
        {"call Systems SceneSystem", "'SceneSystem' is not Class.Operation"},
        {"call Systems SceneSystem.GoToSelectedLevel", "takes one argument"},
        {"call Systems SceneSystem.GoToSelectedLevel 1.5", "'1.5' is not a whole number"},
        {"call Nobody SceneSystem.GoToSelectedLevel 3", "Nobody"},
        {R"(call "Main Camera" SceneSystem.GoToSelectedLevel 3)", "holds no SceneSystem"},
    };
    for (const auto& c : kCases) {
        const auto dir = test::freshFolder("flow-call");
        std::ofstream(dir / "call.txt") << c.line << "\n";
        LaunchOptions o;
        o.assetsDir = kAssets;
        o.script = (dir / "call.txt").string();
        o.dataDir = dir.string();
        o.scene = 1;
        o.frames = 10;
        std::ostringstream out, err;
        EXPECT_NE(HeadlessRunner::run(o, out, err), 0) << c.line;
        EXPECT_NE(err.str().find(c.error), std::string::npos) << c.line << "\n" << err.str();
        EXPECT_NE(err.str().find("call.txt:1"), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace snoozle
