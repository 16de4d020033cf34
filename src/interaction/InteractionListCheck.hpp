#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/SceneProblem.hpp"

namespace snoozle {

class Scene;
class SceneLoader;

/// A scene-data check of the levels: a touch control whose interaction list is empty in a
/// level that holds interactions never has its props re-pick their limb at a grab.
class InteractionListCheck {
  public:
    /// One problem for each touch control of a built (not started) scene whose
    /// `snoozleInteractions` is empty while the scene holds a `SnoozleInteraction`.
    static std::vector<SceneProblem> problems(Scene& scene, const SceneLoader& loader,
                                              const std::string& file);
    /// The check for every scene file of a build, each file once.
    static std::vector<SceneProblem> checkBuild(const std::filesystem::path& buildFolder);
};

}  // namespace snoozle
