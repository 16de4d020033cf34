#pragma once
#include <string>

#include "app/automation/ScriptCommands.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

/// Reads the values of command words, throwing ScriptError that names the bad word.
class ScriptValues {
  public:
    /// Throws unless args has between min and max words; usage is the command's form.
    static void count(const ScriptArgs& args, size_t min, size_t max, const std::string& usage);
    /// A finite number.
    static double number(const ScriptWord& w, const std::string& what);
    /// A number of seconds, 0 or more.
    static double seconds(const ScriptWord& w);
    /// A whole number, 0 or more.
    static int whole(const ScriptWord& w, const std::string& what);
    /// A screen point from two words, each a fraction 0..1.
    static Vec2 point(const ScriptWord& x, const ScriptWord& y);
    /// true or false.
    static bool flag(const ScriptWord& w);
    /// The words from index `from` on, joined by single spaces.
    static std::string join(const ScriptArgs& args, size_t from);
};

}  // namespace snoozle
