/*
 * Plays small text scripts against the tap game and compares exit codes, output and error
 * messages, mostly word for word. The scripts take three routes: through HeadlessRunner inside the
 * test process, through ScriptLoader, ScriptProgram and ScriptRun on an Engine set up by hand, and
 * through the real program as a child process. On each route an error is reported as file, line
 * number, script line and reason, so a change to that wording or to a script's line numbering
 * shows up here. Scripts that need exact content are written into a test folder first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "app/HeadlessRunner.hpp"
#include "app/SnoozleProcess.hpp"
#include "app/TapGame.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptLoader.hpp"
#include "app/automation/ScriptProgram.hpp"
#include "app/automation/ScriptRun.hpp"
#include "platform/core/Engine.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle {
namespace {

// Ends in a slash so that file names can be appended directly. The same prefix goes into the
// expected messages, because errors name a script by the path it was loaded from.
const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/scenes/scripts/";

struct Outcome {
    int code;
    std::string out, err;
};

// Runs one script in this process and captures both streams. The headless flag, script and data
// folder in o are overwritten; the rest, such as verbose or a frame limit, is kept from the
// caller.
Outcome runScript(const std::string& script, const std::string& folder, LaunchOptions o = {}) {
    o.headless = true;
    o.script = script;
    o.dataDir = test::freshFolder(folder).string();
    std::ostringstream out, err;
    const int code = HeadlessRunner::run(o, test::tapGameBuild(), out, err);
    return {code, out.str(), err.str()};
}

TEST(AutomationTest, ScriptDrivesTheGameFromTitleToLevel) {
    const Outcome r = runScript(kScripts + "drive.txt", "drive");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "drove the game to scene 1\n");
}

TEST(AutomationTest, FailedExpectNamesTheLineAndWhatWasSeen) {
    const Outcome r = runScript(kScripts + "failing.txt", "failing");
    EXPECT_EQ(r.code, 1);
    // The script's path, line number and text come before the reason, and the reason gives both
    // the wanted value (2) and the one found (1).
    EXPECT_EQ(r.err,
              kScripts + "failing.txt:3: expect pref Taps 2: expected pref Taps = 2, saw 1\n");
}

TEST(AutomationTest, VerboseRunTracesLoadsEventsAndLines) {
    LaunchOptions o;
    o.verbose = true;
    const Outcome r = runScript(kScripts + "drive.txt", "verbose", o);
    EXPECT_EQ(r.code, 0) << r.err;
    // The frame numbers follow from the timing inside drive.txt, so a changed pause there moves
    // them. Each line is searched for on its own; their order in the output is not checked.
    for (const std::string& line : std::vector<std::string>{
             "[frame 1] scene 0 'title' loaded (2 objects)\n", "[frame 35] event Swiped\n",
             kScripts + "drive.txt:13: key N\n", "[frame 37] scene 1 'level' loaded (2 objects)\n",
             "drove the game to scene 1\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << " is not in\n" << r.out;
}

// One script that must fail. An empty frames leaves the run without a frame limit, and message
// starts at the line number because the test puts the script's path in front.
struct RunCase {
    std::string name;
    std::string script;
    std::optional<int> frames;
    std::string message;
};

// GoogleTest finds this by the argument's type, so it has to stay in RunCase's namespace. It makes
// a failing row show its name.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class FailingRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(FailingRuns, FailWithTheLineAndTheReason) {
    const auto dir = test::freshFolder("failing-run");
    {
        // The inner block closes the stream, so the whole text is on disk before the runner opens
        // the file.
        std::ofstream s(dir / "t.txt");
        s << GetParam().script;
    }
    LaunchOptions o;
    o.frames = GetParam().frames;
    const Outcome r = runScript((dir / "t.txt").string(), "failing-run-data", o);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, (dir / "t.txt").string() + ":" + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailingRuns,
    ::testing::Values(
        RunCase{"limit", "frames 3\nwait 1\n", 5,
                "2: wait 1: the run reached its limit of 5 frames before the script ended"},
        RunCase{"load", "key N\nframes 1\nkey N\nframes 2\n", std::nullopt,
                "4: frames 2: Scene 2 failed to load: no scene with build index 2 (the build "
                "has 2)"},
        RunCase{"bad line", "frames 1\nwait\n", std::nullopt, "2: wait: usage: wait SECONDS"}));

TEST(AutomationTest, IncludesRunInPlaceRelativeToTheirScript) {
    const Outcome r = runScript(kScripts + "include/main.txt", "include");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
    const auto lines = ScriptLoader::load(kScripts + "include/main.txt");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].file, kScripts + "common/settle.txt");
    EXPECT_EQ(lines[1].file, kScripts + "include/parts/tap.txt");
    EXPECT_EQ(lines[1].number, 2);
    EXPECT_EQ(lines[2].where(), kScripts + "include/main.txt:2: expect pref Taps 1");
}

TEST(AutomationTest, IncludeCycleIsAnErrorNamingTheChain) {
    try {
        ScriptLoader::load(kScripts + "cycle/a.txt");
        FAIL() << "the cycle was not found";
    } catch (const ScriptError& e) {
        const std::string a = kScripts + "cycle/a.txt", b = kScripts + "cycle/b.txt";
        EXPECT_EQ(std::string(e.what()),
                  b + ":1: include a.txt: include cycle: " + a + " -> " + b + " -> " + a);
    }
}

// Each row: a script line and the message loading or running it gives.
struct LineCase {
    // A single script line, since the test expects it back after "t.txt:1: " and before the
    // message.
    std::string line;
    std::string message;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.line;
}

class ScriptLineErrors : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLineErrors, FailWithTheLineAndTheReason) {
    Engine engine;
    engine.setSceneSource(test::tapGameBuild());
    engine.loadScene(0);
    std::ostringstream out;
    ScriptRun run(engine, 1.0 / 60, out);
    // Scene 0 has to be loaded and one frame run before the line is tried, because rows such as
    // "expect scene 1" report what they saw in 'title'.
    run.frame();
    try {
        // Preparing and running share one try block, so a row may fail at either stage and is
        // checked the same way. No file is read: "t.txt" is just the name shown in the error.
        ScriptProgram::prepare(ScriptLoader::loadText(GetParam().line, "t.txt", ".")).run(run);
        FAIL() << "no error for " << GetParam().line;
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "t.txt:1: " + GetParam().line + ": " + GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptLineErrors,
    ::testing::Values(
        LineCase{"jump 1", "unknown command 'jump'"},
        LineCase{"wait soon", "'soon' is not a number of seconds"},
        LineCase{"wait -1", "'-1' is not a number of seconds (0 or more)"},
        LineCase{"wait 1e300",
                 "1e+300 s is more than 2147483647 frames at a frame time of 0.0166667 s"},
        LineCase{"move 0.5 0.5 over 1e300",
                 "1e+300 s is more than 2147483647 frames at a frame time of 0.0166667 s"},
        LineCase{"drag 0 0 -> 1 1 over 4e7",
                 "4e+07 s is more than 2147483647 frames at a frame time of 0.0166667 s"},
        LineCase{"frames 1 2", "usage: frames N"},
        LineCase{"tap 0.5 1.5", "'1.5' is not a screen fraction (0..1)"},
        LineCase{"drag 0 0 to 1 1 over 1", "usage: drag X1 Y1 -> X2 Y2 over SECONDS"},
        LineCase{"expect colour red",
                 "unknown condition 'colour' (one of active, event, field, position, pref, scene, "
                 "screen)"},
        LineCase{"expect active Game/Hint maybe", "'maybe' is not true or false"},
        LineCase{"expect scene 1", "expected scene 1, saw scene 0 ('title')"},
        LineCase{"expect active Game/Nothing true",
                 "expected Game/Nothing active true, saw 'Game' has no child 'Nothing'"},
        LineCase{"expect active Menu true",
                 "expected Menu active true, saw no root object 'Menu' in scene 'title'"},
        LineCase{"expect pref Unset 1", "expected pref Unset = 1, saw no value"},
        LineCase{"expect event Swiped", "expected event Swiped, saw it was not raised"},
        LineCase{"until scene 1 timeout 0.5",
                 "timed out after 0.5 s: expected scene 1, saw scene 0 ('title')"},
        LineCase{"press Continue",
                 "cannot press 'Continue': no UI is running that can find buttons"},
        LineCase{"screenshot out.png",
                 "screenshot out.png failed: no renderer is running, so there is nothing to take a "
                 "screenshot of"},
        LineCase{"ad dance", "usage: ad fill on|off, ad fail-show, ad close, ad reward PLACEMENT"},
        LineCase{"ad close", "ad close: no ad is on screen"},
        LineCase{"review maybe", "usage: review ok|fail"},
        LineCase{"log \"open", "a quoted word has no closing \""}));

TEST(AutomationTest, RecordedRunReplaysToTheSameEnd) {
    const auto dir = test::freshFolder("record");
    LaunchOptions o;
    o.script = kScripts + "drive.txt";
    o.record = (dir / "recorded.txt").string();
    o.dataDir = (dir / "first").string();
    std::ostringstream out, err;
    ASSERT_EQ(HeadlessRunner::run(o, test::tapGameBuild(), out, err), 0) << err.str();
    {
        // The include is relative to the including script, so replay.txt has to sit beside
        // recorded.txt.
        std::ofstream s(dir / "replay.txt");
        s << "include recorded.txt\nuntil scene 1 timeout 0.1\nexpect pref Taps 1\n"
             "expect pref Swipes 1\nexpect event Swiped\nexpect active Game/Hint true\n";
    }
    o.script = (dir / "replay.txt").string();
    // Recording is switched off for the replay, which would otherwise write to the file it is
    // reading. The separate data folder means that Taps 1 and Swipes 1 must come from the replayed
    // input.
    o.record.clear();
    o.dataDir = (dir / "second").string();
    EXPECT_EQ(HeadlessRunner::run(o, test::tapGameBuild(), out, err), 0) << err.str();
    EXPECT_NE(test::readAll(dir / "recorded.txt").find("key N\n"), std::string::npos);
}

TEST(AutomationTest, EventExpectsCountNewRaisings) {
    Engine engine;
    engine.setSceneSource(test::tapGameBuild());
    engine.loadScene(0);
    std::ostringstream out;
    ScriptRun run(engine, 1.0 / 60, out);
    run.frame();
    // The trace is shared by the whole process, so what earlier code posted is dropped before
    // raisings are counted.
    EventTrace::clear();
    auto expectEvent =
        ScriptProgram::prepare(ScriptLoader::loadText("expect event Ping", "t", "."));
    EventTrace::post("Ping");
    EXPECT_NO_THROW(expectEvent.run(run));
    EXPECT_THROW(expectEvent.run(run), ScriptError);  // the one raising is accounted for
    EventTrace::post("Ping");
    // Two raisings satisfy two expects: the one in between fails, and a new post makes the same
    // prepared line pass again.
    EXPECT_NO_THROW(expectEvent.run(run));
}

TEST(AutomationTest, RealProgramFailsAFailedExpectWithItsMessage) {
    const auto dir = test::freshFolder("binary-expect");
    {
        std::ofstream s(dir / "fail.txt");
        s << "expect active Menu/Play true\nset pref Coins 3\nexpect pref Coins 3\n"
             "expect active Menu/Credits true\n";
    }
    const auto r =
        test::runSnoozle({"--headless", "--data-dir", dir.string(), "--assets",
                          kScripts + "plain-build", "--script", (dir / "fail.txt").string()},
                         dir);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, (dir / "fail.txt").string() +
                         ":4: expect active Menu/Credits true: expected Menu/Credits active "
                         "true, saw false\n");
}

TEST(AutomationTest, RealProgramChecksScenesWithExitStatus) {
    const auto dir = test::freshFolder("binary-check");
    const auto clean =
        test::runSnoozle({"--check-scenes", "--assets", kScripts + "plain-build"}, dir);
    EXPECT_EQ(clean.exitCode, 0) << clean.out << clean.err;
    EXPECT_EQ(clean.out, "");
    // Scene faults are printed to standard output with status 1, each with the JSON path of the
    // bad value. The text is searched for and not compared whole, so whatever surrounds it is left
    // open.
    const auto broken =
        test::runSnoozle({"--check-scenes", "--assets", kScripts + "broken-build"}, dir);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.out.find("broken.json: /objects/0/components/0/type: unknown component "
                              "'NoSuchComponent'"),
              std::string::npos)
        << broken.out;
}

}  // namespace
}  // namespace snoozle
