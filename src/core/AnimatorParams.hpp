#pragma once

namespace snoozle {

/// The animator parameter names the game code sets, as the animator controllers spell them.
struct AnimatorParams {
    /// The character's walk blend along its level animation.
    static constexpr const char* kAnimSpeed = "animSpeed";
    /// The playback multiplier of the character's walk.
    static constexpr const char* kAnimMultiplier = "animMultiplier";
    /// The playback speed of a transport level's animation.
    static constexpr const char* kAnimationSpeed = "animationSpeed";
};

}  // namespace snoozle
