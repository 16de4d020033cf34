#pragma once
#include "character/CharacterTypes.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

class PlayerController;

/// The pose control mode (movement types OnlyZMovement and EveryMovement): the finger target
/// sits on the finger and the pose clone on the target. Made on the spot from the controller.
class PoseControl {
  public:
    explicit PoseControl(PlayerController& pc) : pc_(pc) {}

    /// The depth the finger is read at: 6.2 beyond the world's origin plane (the camera is
    /// cameraDistance in front of it) for OnlyZMovement; the camera's x for EveryMovement.
    static float fingerDepth(MovementType movement, float cameraDistance, float cameraX);
    /// The limb's point from the finger's: the finger itself, or for EveryMovement its x
    /// taken as the depth too.
    static Vec3 point(MovementType movement, const Vec3& finger);
    /// Moves the finger target onto the point and the pose clone onto the target.
    void step();

  private:
    PlayerController& pc_;
};

}  // namespace snoozle
