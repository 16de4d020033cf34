#pragma once
#include <vector>

#include "platform/scene/SceneChecker.hpp"

namespace snoozle {

/// What the game needs of its build beyond what the engine checks, added to every
/// `--check-scenes`: builds without the game's scene system are left alone.
class GameBuildRules {
  public:
    /// Reports a build the game cannot play through: too few scenes for the loading scene and
    /// a level, or a scene system that moves on without the level order beside it.
    static void check(const CheckedBuild& build, std::vector<SceneProblem>& out);
};

}  // namespace snoozle
