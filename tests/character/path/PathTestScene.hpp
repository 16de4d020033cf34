#pragma once
#include <functional>

#include "platform/core/Engine.hpp"

namespace snoozle {

class BezierPath;
class PlayerController;
class SnoozleCharacter;

/// A code-built level for path tests: a straight path along world x from -length to 0, the
/// smallest character hierarchy its start needs (Model/Rig/Handles, Model/Physics/Filler,
/// Model/Physics/Puppet, Hips, Chest) and a touch control. After open() the character has
/// control, follows its path and stands at d = -0.2.
class PathTestScene {
  public:
    static constexpr double kDt = 1.0 / 60;

    /// Loads the scene; extra adds objects to it before it starts.
    void open(float length = 10, const std::function<void(Scene&)>& extra = {});
    /// Runs frames for seconds of game time.
    void seconds(double s);
    /// The scene's character.
    SnoozleCharacter& character();
    /// The scene's touch control.
    PlayerController& controller();
    /// The level path.
    BezierPath& path();
    /// Puts the character at path distance d (position and d).
    void placeAt(float d);

    Engine engine;
};

}  // namespace snoozle
