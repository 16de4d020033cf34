#pragma once
#include "platform/math/Math.hpp"

namespace snoozle {

class PlayerController;

/// The depth transport control mode (movement types UpAndDown and ZMovement): the finger moves
/// the held limb up and down and in depth while its x stays; the swing anchor goes with it.
/// Made on the spot from the controller for each step.
class DepthTransportControl {
  public:
    explicit DepthTransportControl(PlayerController& pc) : pc_(pc) {}

    /// The depth the finger is read at: 7 beyond the world's origin plane (the camera is
    /// cameraDistance in front of it) when up and down, else 6 from the camera.
    static float fingerDepth(bool upAndDown, float cameraDistance);
    /// The limb's point: the held limb's x, the finger's height and depth.
    static Vec3 point(const Vec3& held, const Vec3& finger);
    /// Moves the finger target and the swing anchor onto the point.
    void step();

  private:
    PlayerController& pc_;
};

}  // namespace snoozle
