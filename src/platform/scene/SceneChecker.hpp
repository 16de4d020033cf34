#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneProblem.hpp"

namespace snoozle {

/// One scene file that several build indices play (a design standing in for levels not made
/// yet, or one design used twice).
struct SharedDesign {
    std::string file;
    std::vector<int> buildIndices;  ///< ascending
};

/// Checks scene data without running it: every scene of a build is built (no callbacks) and
/// every problem is listed with its file and JSON path.
class SceneChecker {
  public:
    /// Problems of the build list and of every scene it names, each listed once.
    static std::vector<SceneProblem> checkBuild(const std::filesystem::path& buildFolder);
    /// Problems of one scene file (relative to the build folder).
    static std::vector<SceneProblem> checkScene(const std::filesystem::path& buildFolder,
                                                const std::string& file);
    /// The scene files of a build that more than one build index names, in build order.
    static std::vector<SharedDesign> sharedDesigns(const std::filesystem::path& buildFolder);
    /// Child-index paths that the components of a built scene declare and do not find.
    static std::vector<SceneProblem> missingChildren(Scene& scene, const SceneLoader& loader);
};

}  // namespace snoozle
