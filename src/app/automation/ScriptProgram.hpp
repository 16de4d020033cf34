#pragma once
#include <filesystem>
#include <ostream>
#include <vector>

#include "app/automation/ScriptCommands.hpp"
#include "app/automation/ScriptLine.hpp"

namespace snoozle {

class ScriptRun;

/// A loaded script with every line's words already read, ready to run. Loading finds every
/// unknown command and bad value, so a script either starts whole or not at all.
class ScriptProgram {
  public:
    /// Loads a script file with its includes; throws ScriptError ("<file>:<line>: <text>: why").
    static ScriptProgram load(const std::filesystem::path& file);
    /// Prepares loaded lines; throws ScriptError for the first bad one.
    static ScriptProgram prepare(std::vector<ScriptLine> lines);

    /// Runs every line in order; a failure throws ScriptError naming the line. With a trace
    /// stream, each line is written there before it runs.
    void run(ScriptRun& run, std::ostream* trace = nullptr) const;
    /// Number of command lines.
    size_t size() const { return steps_.size(); }

  private:
    struct Step {
        ScriptLine line;
        ScriptAction action;
    };
    std::vector<Step> steps_;
};

}  // namespace snoozle
