/*
 * Each registration saves what the name held, then overwrites it in the shared tables; destruction
 * undoes this.
 */
#include "app/automation/ScriptRegistration.hpp"

namespace snoozle {

ScriptRegistration::~ScriptRegistration() {
    // Order matters when a name is registered twice. If A is replaced by B and then C, the saved
    // values are A and B; undoing backwards ends with A, forwards would leave B.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->isCommand) {
            if (it->command)
                ScriptCommands::add(it->name, *it->command);
            else
                ScriptCommands::remove(it->name);
        } else if (it->condition) {
            ScriptConditions::add(it->name, *it->condition);
        } else {
            ScriptConditions::remove(it->name);
        }
    }
}

ScriptRegistration& ScriptRegistration::command(std::string name, ScriptCommand command) {
    Saved s;
    s.isCommand = true;
    s.name = name;
    // Copied before add(), which may overwrite the entry this pointer refers to.
    if (const ScriptCommand* before = ScriptCommands::find(name)) s.command = *before;
    saved_.push_back(std::move(s));
    ScriptCommands::add(std::move(name), std::move(command));
    return *this;
}

ScriptRegistration& ScriptRegistration::condition(std::string name, ScriptCondition condition) {
    Saved s;
    s.name = name;
    if (const ScriptCondition* before = ScriptConditions::find(name)) s.condition = *before;
    saved_.push_back(std::move(s));
    ScriptConditions::add(std::move(name), std::move(condition));
    return *this;
}

}  // namespace snoozle
