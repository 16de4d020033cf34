#pragma once
#include <filesystem>
#include <ostream>

namespace snoozle {

/// `snoozle --check-scenes`: checks every scene of a build and lists each problem.
class SceneCheckCommand {
  public:
    /// Prints one line per problem; returns the exit code (0 clean, 1 problems).
    static int run(const std::filesystem::path& buildFolder, std::ostream& out);
};

}  // namespace snoozle
