/*
 * Binds each script line to the action its command builds, then runs those actions in order. All
 * lines are prepared before any runs, and errors from both phases gain the line's location.
 */
#include "app/automation/ScriptProgram.hpp"

#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptLoader.hpp"

namespace snoozle {

ScriptProgram ScriptProgram::load(const std::filesystem::path& file) {
    return prepare(ScriptLoader::load(file));
}

ScriptProgram ScriptProgram::prepare(std::vector<ScriptLine> lines) {
    ScriptProgram p;
    for (ScriptLine& line : lines) {
        // Needs at least one word in every line, which the loader ensures. A quoted first word is
        // never a command.
        const ScriptWord& name = line.words.front();
        const ScriptCommand* command = name.quoted ? nullptr : ScriptCommands::find(name.text);
        if (!command) throw ScriptError(line.where() + ": unknown command '" + name.text + "'");
        try {
            ScriptAction action = (*command)(ScriptArgs(line.words.begin() + 1, line.words.end()));
            // The line is moved only after its action exists, because the catch below still needs
            // its text.
            p.steps_.push_back({std::move(line), std::move(action)});
        } catch (const ScriptError& e) {
            throw ScriptError(line.where() + ": " + e.what());
        }
    }
    return p;
}

void ScriptProgram::run(ScriptRun& run, std::ostream* trace) const {
    for (const Step& step : steps_) {
        // Written before the action, so a failing line is the last one traced.
        if (trace) *trace << step.line.where() << "\n";
        try {
            step.action(run);
        } catch (const std::exception& e) {
            // Engine errors (a missing system, a null handle) end the run as clearly as a
            // failed expect does.
            throw ScriptError(step.line.where() + ": " + e.what());
        }
    }
}

}  // namespace snoozle
