#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/automation/ScriptLine.hpp"

namespace snoozle {

class ScriptRun;

/// The words after a command's name.
using ScriptArgs = std::vector<ScriptWord>;
/// What a command line does when its turn comes.
using ScriptAction = std::function<void(ScriptRun&)>;
/// Reads a command's words when the script loads (throwing ScriptError for bad ones) and
/// returns its action, so that a typo fails before the first frame runs.
using ScriptCommand = std::function<ScriptAction(const ScriptArgs&)>;

/// The table of script commands by name. New commands are one add() each, from anywhere.
class ScriptCommands {
  public:
    /// Adds or replaces a command (for one test's run, see ScriptRegistration).
    static void add(std::string name, ScriptCommand command);
    /// The command of that name, or nullptr.
    static const ScriptCommand* find(std::string_view name);
    /// Removes a command; a name that is not there is no error.
    static void remove(std::string_view name);
    /// Every command name, sorted.
    static std::vector<std::string> names();
};

}  // namespace snoozle
