// The game's boot and scene sequence on the real build, driven by automation scripts: the
// program itself for what a player can do, the in-process runner for steps that only the
// level user interface will call (they use the test's `call` command).
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include "app/HeadlessRunner.hpp"
#include "app/SnoozleProcess.hpp"
#include "app/automation/ObjectPath.hpp"
#include "app/automation/ScriptCommands.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRun.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace snoozle {
namespace {

const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/core/scripts/";
const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";

MethodArg argumentOf(const ScriptWord& w) {
    int value = 0;
    auto [end, ec] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), value);
    if (!w.quoted && ec == std::errc() && end == w.text.data() + w.text.size()) return value;
    return w.text;
}

// `call PATH Class.Operation [ARG]`: calls an operation registered by name on the first
// component of that class on the object, as a scene binding would.
ScriptAction prepareCall(const ScriptArgs& a) {
    if (a.size() < 2 || a.size() > 3) throw ScriptError("usage: call PATH Class.Operation [ARG]");
    const std::string path = a[0].text;
    const size_t dot = a[1].text.find('.');
    if (dot == std::string::npos) throw ScriptError("'" + a[1].text + "' is not Class.Operation");
    const std::string type = a[1].text.substr(0, dot), method = a[1].text.substr(dot + 1);
    const MethodArg arg = a.size() == 3 ? argumentOf(a[2]) : MethodArg{};
    return [=](ScriptRun& run) {
        std::string why;
        GameObject* go = ObjectPath::find(run.engine().scene(), path, why);
        if (!go) throw ScriptError(why);
        const TypeInfo* info = TypeRegistry::find(type);
        Component* c = info ? go->getComponent(*info) : nullptr;
        if (!c) throw ScriptError("'" + path + "' holds no " + type);
        if (!c->callByName(method, arg)) throw ScriptError(type + " has no operation " + method);
    };
}

const bool kCallAdded = (ScriptCommands::add("call", prepareCall), true);

struct FlowRun {
    int code;
    std::string out, err;
};

// The real program on the real build, with a fresh data folder.
FlowRun program(const std::string& name, std::vector<std::string> extra) {
    const auto dir = test::freshFolder("flow-" + name);
    std::vector<std::string> args = {"--headless",
                                     "--assets",
                                     kAssets,
                                     "--data-dir",
                                     dir.string(),
                                     "--script",
                                     kScripts + name + ".txt",
                                     "--frames",
                                     "600"};
    args.insert(args.end(), extra.begin(), extra.end());
    const test::ProcessResult r = test::runSnoozle(args, dir);
    return {r.exitCode, r.out, r.err};
}

// The same run inside the test process, where the `call` command is known.
FlowRun inProcess(const std::string& name, int level) {
    EXPECT_TRUE(kCallAdded);
    LaunchOptions o;
    o.headless = true;
    o.assetsDir = kAssets;
    o.script = kScripts + name + ".txt";
    o.dataDir = test::freshFolder("flow-" + name).string();
    o.level = level;
    o.frames = 600;
    std::ostringstream out, err;
    const int code = HeadlessRunner::run(o, out, err);
    return {code, out.str(), err.str()};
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
    const FlowRun r = inProcess("next-level-from-four", 4);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
}

TEST(GameFlowScriptTest, SelectedLevelIsClampedAndGoesThroughTheGardenCheck) {
    const FlowRun r = inProcess("selected-level", 1);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
}

TEST(GameFlowScriptTest, CallCommandNamesWhatItCannotFind) {
    const auto dir = test::freshFolder("flow-call");
    {
        std::ofstream s(dir / "call.txt");
        s << "call Systems SceneSystem.NoSuchStep\n";
    }
    LaunchOptions o;
    o.assetsDir = kAssets;
    o.script = (dir / "call.txt").string();
    o.dataDir = dir.string();
    o.scene = 1;
    o.frames = 10;
    std::ostringstream out, err;
    EXPECT_EQ(HeadlessRunner::run(o, out, err), 1);
    EXPECT_NE(err.str().find("SceneSystem has no operation NoSuchStep"), std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace snoozle
