#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "app/automation/ScriptCommands.hpp"

namespace snoozle {

/// The outcome of checking a condition once, worded for "expected ..., saw ...".
struct ScriptCheckResult {
    bool ok = false;
    std::string expected;
    std::string seen;
};
/// Checks a condition against the running game.
using ScriptCheck = std::function<ScriptCheckResult(ScriptRun&)>;
/// Reads a condition's words at load time (throwing ScriptError) and returns its check.
using ScriptCondition = std::function<ScriptCheck(const ScriptArgs&)>;

/// The conditions that `expect` and `until` share, by their first word (pref, scene,
/// active, field, event). New conditions are one add() each.
class ScriptConditions {
  public:
    /// Adds or replaces a condition (for one test's run, see ScriptRegistration).
    static void add(std::string name, ScriptCondition condition);
    /// The condition of that name, or nullptr.
    static const ScriptCondition* find(std::string_view name);
    /// Removes a condition; a name that is not there is no error.
    static void remove(std::string_view name);
    /// Builds the check for the words of a condition, the first word naming it.
    static ScriptCheck prepare(const ScriptArgs& words);
};

}  // namespace snoozle
