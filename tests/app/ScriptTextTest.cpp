// Script text the loader and the conditions must read as written: values compared in the
// stored type, bytes no message may lose, the mark some editors put before the first line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/TapGame.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptLoader.hpp"
#include "app/automation/ScriptProgram.hpp"
#include "app/automation/ScriptRun.hpp"
#include "platform/core/Engine.hpp"

namespace snoozle {
namespace {

using namespace std::string_literals;

// A script and the message loading or running it gives ("" when it runs through).
struct TextCase {
    std::string name;
    std::string script;
    std::string message;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ScriptText, ReadsAsWritten) {
    Engine engine;
    engine.setSceneSource(test::tapGameBuild());
    engine.loadScene(0);
    std::ostringstream out;
    ScriptRun run(engine, 1.0 / 60, out);
    run.frame();
    std::string message;
    try {
        ScriptProgram::prepare(ScriptLoader::loadText(GetParam().script, "t.txt", ".")).run(run);
    } catch (const ScriptError& e) {
        message = e.what();
    }
    EXPECT_EQ(message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptText,
    ::testing::Values(
        TextCase{"IntIsNoFloat", "set pref Level 5.0\nexpect pref Level 5\n",
                 "t.txt:2: expect pref Level 5: expected pref Level = 5, saw 5.0"},
        TextCase{"FloatIsNoInt", "set pref Level 5\nexpect pref Level 5.0\n",
                 "t.txt:2: expect pref Level 5.0: expected pref Level = 5.0, saw 5"},
        TextCase{"IntIsNoString", "set pref Name \"5\"\nexpect pref Name 5\n",
                 "t.txt:2: expect pref Name 5: expected pref Name = 5, saw \"5\""},
        TextCase{
            "SameTypesMatch",
            "set pref A 5\nset pref B 5.0\nset pref C \"5\"\n"
            "expect pref A 5\nexpect pref B 5.0\nexpect pref B 5.000001\nexpect pref C \"5\"\n",
            ""},
        TextCase{"NulByteIsShown", "frames 1\nwa\0it 1\n"s,
                 "t.txt:2: wa\\x00it 1: unknown command 'wa\\x00it'"},
        TextCase{"ByteOrderMarkIsNoCommand",
                 "\xEF\xBB\xBF"
                 "expect scene 0\nexpect scene 1\n",
                 "t.txt:2: expect scene 1: expected scene 1, saw scene 0 ('title')"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace snoozle
