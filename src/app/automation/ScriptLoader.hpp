#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/automation/ScriptLine.hpp"

namespace snoozle {

/// Reads a script into its command lines, with `include FILE` expanded in place (paths
/// relative to the including script). Throws ScriptError for a missing file, an include cycle
/// or a line that cannot be split into words.
class ScriptLoader {
  public:
    /// Loads the script and everything it includes.
    static std::vector<ScriptLine> load(const std::filesystem::path& file);
    /// Loads script text held in memory; includes are relative to baseFolder.
    static std::vector<ScriptLine> loadText(std::string_view text, const std::string& name,
                                            const std::filesystem::path& baseFolder);
    /// Splits one line into words: blanks separate, "double quotes" group (\" and \\ escape),
    /// and # outside quotes starts a comment.
    static std::vector<ScriptWord> split(std::string_view line, std::string& error);
};

}  // namespace snoozle
