#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/automation/ScriptCommands.hpp"
#include "app/automation/ScriptConditions.hpp"

namespace snoozle {

/// Script commands and conditions added for as long as this object lives: each one replaces
/// any of the same name, and when it goes the tables are as they were before (a replaced entry
/// comes back, an added one is removed). Lets a test or a tool widen the script language for
/// its own runs without changing what every later script in the process sees, or the known
/// names a message lists.
class ScriptRegistration {
  public:
    ScriptRegistration() = default;
    /// Restores the tables, the last registration first.
    ~ScriptRegistration();
    ScriptRegistration(const ScriptRegistration&) = delete;
    ScriptRegistration& operator=(const ScriptRegistration&) = delete;

    /// Adds a command until this object goes.
    ScriptRegistration& command(std::string name, ScriptCommand command);
    /// Adds a condition (for `expect` and `until`) until this object goes.
    ScriptRegistration& condition(std::string name, ScriptCondition condition);

  private:
    // What a name held before: one of the two is set when it was there.
    struct Saved {
        bool isCommand = false;
        std::string name;
        std::optional<ScriptCommand> command;
        std::optional<ScriptCondition> condition;
    };
    std::vector<Saved> saved_;
};

}  // namespace snoozle
