#pragma once

namespace snoozle {

/// What a physics puppet does with its bodies.
enum class PuppetState {
    Alive,   ///< muscles drive the bodies towards the animated pose, pinning pulls them to it
    Dead,    ///< no muscle or pin forces: a limp, jointed ragdoll
    Frozen,  ///< bodies are kinematic and hold their pose until the state changes
};

}  // namespace snoozle
