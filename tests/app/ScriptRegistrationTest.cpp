// Script words added for a while: they work while registered, and afterwards the tables are
// what they were, so scripts run later in the same process see the standard language.
#include <gtest/gtest.h>

#include <sstream>

#include "app/TapGame.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptLoader.hpp"
#include "app/automation/ScriptProgram.hpp"
#include "app/automation/ScriptRegistration.hpp"
#include "app/automation/ScriptRun.hpp"
#include "platform/core/Engine.hpp"

namespace snoozle {
namespace {

// A condition that always holds, and one that never does, worded by their name.
ScriptCondition always(bool ok) {
    return [ok](const ScriptArgs&) -> ScriptCheck {
        return [ok](ScriptRun&) { return ScriptCheckResult{ok, "ok", ok ? "ok" : "not ok"}; };
    };
}

// A command that writes a word to the run's output.
ScriptCommand says(std::string word) {
    return [word](const ScriptArgs&) -> ScriptAction {
        return [word](ScriptRun& run) { run.out() << word << "\n"; };
    };
}

class ScriptRegistrationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.setSceneSource(test::tapGameBuild());
        engine.loadScene(0);
        run.frame();
    }
    /// Runs script text; returns "" or the error.
    std::string lines(const std::string& text) {
        try {
            ScriptProgram::prepare(ScriptLoader::loadText(text, "t.txt", ".")).run(run);
            return "";
        } catch (const ScriptError& e) {
            return e.what();
        }
    }

    Engine engine;
    std::ostringstream out;
    ScriptRun run{engine, 1.0 / 60, out};
};

TEST_F(ScriptRegistrationTest, AddedWordsWorkWhileRegisteredAndAreGoneAfter) {
    {
        ScriptRegistration words;
        words.condition("ready", always(true)).command("greet", says("hello"));
        EXPECT_EQ(lines("expect ready\nuntil ready\ngreet\n"), "");
        EXPECT_EQ(out.str(), "hello\n");
        EXPECT_NE(lines("expect colour").find("ready"), std::string::npos)
            << "listed while registered";
    }
    EXPECT_EQ(lines("expect ready"),
              "t.txt:1: expect ready: unknown condition 'ready' (one of active, event, field, "
              "position, pref, scene, screen)");
    EXPECT_EQ(lines("greet"), "t.txt:1: greet: unknown command 'greet'");
}

TEST_F(ScriptRegistrationTest, AReplacedWordComesBackAndNestedOnesUnwindInOrder) {
    {
        ScriptRegistration outer;
        outer.command("log", says("outer")).condition("scene", always(false));
        {
            ScriptRegistration inner;
            inner.command("log", says("inner"));
            EXPECT_EQ(lines("log anything"), "");
        }
        EXPECT_EQ(lines("log anything"), "");
        EXPECT_EQ(lines("expect scene 0"), "t.txt:1: expect scene 0: expected ok, saw not ok");
    }
    EXPECT_EQ(lines("log the standard log\nexpect scene 0"), "");
    EXPECT_EQ(out.str(), "inner\nouter\nthe standard log\n");
}

}  // namespace
}  // namespace snoozle
