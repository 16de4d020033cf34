#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/scene/AssetRef.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneProblem.hpp"

namespace snoozle {

/// One scene file that several build indices play (a design standing in for levels not made
/// yet, or one design used twice).
struct SharedDesign {
    std::string file;
    std::vector<int> buildIndices;  ///< ascending
};

/// What a build rule looks at: the build as the checker read and built it.
struct CheckedBuild {
    /// One scene file of the build, built without callbacks.
    struct Built {
        std::string file;   ///< as the build list names it
        std::string shown;  ///< as problems name it
        Scene* scene;
        const SceneLoader* loader;  ///< the loader that built it (its asset uses, origins)
    };
    std::string listFile;             ///< the build list, as problems name it
    std::vector<std::string> scenes;  ///< the scene file of each build index
    std::vector<Built> built;         ///< each distinct scene file once, in build order
};

/// Reads an asset file (a regular file under assets) through the loader of its kind; throws
/// a std::exception saying what is wrong with it.
using AssetCheck =
    std::function<void(const std::filesystem::path& file, const std::filesystem::path& assets)>;

/// A check of what a game needs of its own build beyond what the engine checks (which scenes
/// it loads by index, which components it expects together): problems it finds are added.
using BuildRule = std::function<void(const CheckedBuild& build, std::vector<SceneProblem>& out)>;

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
    /// Adds a rule every later checkBuild applies (games register theirs at start-up).
    static void addRule(BuildRule rule);
    /// Has every later check read the asset files of a kind through check (an engine part
    /// whose files say more than a missing file can).
    static void addAssetCheck(AssetKind kind, AssetCheck check);
};

}  // namespace snoozle
