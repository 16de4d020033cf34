#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneProblem.hpp"

namespace snoozle {

/// Checks scene data without running it: every scene of a build is built (no callbacks) and
/// every problem is listed with its file and JSON path.
class SceneChecker {
  public:
    /// Problems of the build list and of every scene it names, each listed once.
    static std::vector<SceneProblem> checkBuild(const std::filesystem::path& buildFolder);
    /// Problems of one scene file (relative to the build folder).
    static std::vector<SceneProblem> checkScene(const std::filesystem::path& buildFolder,
                                                const std::string& file);
    /// Child-index paths that the components of a built scene declare and do not find.
    static std::vector<SceneProblem> missingChildren(Scene& scene, const SceneLoader& loader);
};

}  // namespace snoozle
