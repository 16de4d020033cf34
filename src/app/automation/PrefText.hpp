#pragma once
#include <optional>
#include <string>

#include "app/automation/ScriptLine.hpp"

namespace snoozle {

class KeyValueStore;

/// Store values as scripts write them. A bare whole number is an int, a bare number with a
/// point or exponent a float, anything else (or anything quoted) a string.
class PrefText {
  public:
    /// The stored value as text (strings quoted), or nothing when the key holds no value.
    static std::optional<std::string> read(const KeyValueStore& store, const std::string& key);
    /// Stores value under key with the type its spelling gives.
    static void write(KeyValueStore& store, const std::string& key, const ScriptWord& value);
    /// Whether the stored value equals value, compared in the stored value's type (floats to
    /// within 1e-5 relative).
    static bool equals(const KeyValueStore& store, const std::string& key, const ScriptWord& value);
    /// The value as the store would show it after write(), for messages.
    static std::string show(const ScriptWord& value);
};

}  // namespace snoozle
