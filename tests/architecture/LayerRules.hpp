#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace snoozle::test {

/// The layering rules the sources keep, read from the files themselves: which top folder of
/// src/ may include which, and where a literal child index may be written.
class LayerRules {
  public:
    /// Folder of src/ -> the folders its files may include (itself included).
    using Table = std::map<std::string, std::set<std::string>>;
    /// The game's table (docs/architecture.md).
    static const Table& game();

    /// One include that the table forbids: "src/core/A.cpp:3 includes ui/B.hpp".
    static std::vector<std::string> upwardIncludes(const std::filesystem::path& src,
                                                   const Table& table);
    /// Literal child indices (child(2), childOrNull(0)) per file of the game folders, outside
    /// the path-constants headers (*Paths.hpp); keys are paths relative to src.
    static std::map<std::string, int> literalChildIndices(const std::filesystem::path& src,
                                                          const std::set<std::string>& folders);
    /// Writes to a store (store., store_., store().) that name their key (StoredKeys::..., or a
    /// quoted key) in the game folders,
    /// outside core/Progress.cpp: "ui/A.cpp:12".
    static std::vector<std::string> progressWriters(const std::filesystem::path& src,
                                                    const std::set<std::string>& folders);
};

}  // namespace snoozle::test
