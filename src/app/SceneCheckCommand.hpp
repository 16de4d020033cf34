#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace snoozle {

/// `snoozle --check-scenes`: checks every scene of a build and lists each problem, then the
/// scene files that several build indices share, so that levels still played by a stand-in
/// design stay visible.
class SceneCheckCommand {
  public:
    /// Prints one line per problem and one per shared design; returns the exit code (0 when
    /// there are no problems, shared designs or not; 1 otherwise).
    static int run(const std::filesystem::path& buildFolder, std::ostream& out);
    /// Ascending indices written as runs: {2, 3, 4, 7, 9, 10} gives "2-4, 7, 9-10".
    static std::string indexRuns(const std::vector<int>& indices);
};

}  // namespace snoozle
