#pragma once
#include <string>
#include <vector>

namespace snoozle {

/// One word of a script line; quoted words keep their spaces and are never numbers.
struct ScriptWord {
    std::string text;
    bool quoted = false;
};

/// One command of a loaded script, with where it came from for messages.
struct ScriptLine {
    std::string file;  ///< the script's path as given (includes: relative to the includer)
    int number = 0;    ///< 1-based line number in that file
    std::string text;  ///< the line without its comment, trimmed
    std::vector<ScriptWord> words;

    /// "<file>:<line>: <text>", the prefix of every message about this line.
    std::string where() const { return file + ":" + std::to_string(number) + ": " + text; }
};

}  // namespace snoozle
