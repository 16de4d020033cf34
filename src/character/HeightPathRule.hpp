#pragma once
#include "platform/math/Math.hpp"

namespace snoozle {

/// The rule of a swing over stacked paths: from where the finger and the character are
/// relative to the height path H, where the swing anchor heads and which path changes. Pure,
/// so that every branch can be checked without a swing level.
class HeightPathRule {
  public:
    /// The path change a frame of swinging makes.
    enum class Change {
        None,
        LevelPathTwoBelowHeight,  ///< the character's path: the lower path of H's lower path
        HeightPathLower,          ///< H becomes its own lower path
        LevelPathToHeight,        ///< the character's path becomes H; H advances to its next
    };

    /// What the rule looks at.
    struct Input {
        Vec2 finger;       ///< the finger's mapped point (cx, cy)
        Vec2 body;         ///< the character's position
        Vec2 height;       ///< H's position
        float effector;    ///< the character's pendulumPathDistanceEffector (e)
        float pathY;       ///< the character's path height
        float top;         ///< yRestrictionPoint y − 1
        bool onFirstPath;  ///< the character's path is the first of its pendulum paths
    };

    /// Where the anchor heads and what changes.
    struct Choice {
        Vec2 goal;
        Change change = Change::None;
    };

    /// The anchor's goal for this frame (SetUpHeightPath, step 2).
    static Choice choose(const Input& in);

  private:
    static Choice between(const Input& in);
};

}  // namespace snoozle
