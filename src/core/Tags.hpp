#pragma once

namespace snoozle {

/// The object tags the game code tests, as the scenes spell them.
struct Tags {
    static constexpr const char* kPlant = "plant";
    static constexpr const char* kCuff = "Cuff";
    static constexpr const char* kPaper = "Paper";
    static constexpr const char* kThrowObject = "ThrowObject";
    static constexpr const char* kHeavyObstacle = "HeavyObstacle";
    static constexpr const char* kForceToObstacle = "ForceToObstacle";
    static constexpr const char* kLeftHand = "LeftHand";
    static constexpr const char* kRightHand = "RightHand";
};

}  // namespace snoozle
