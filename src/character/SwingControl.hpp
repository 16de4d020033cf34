#pragma once
#include "platform/math/Math.hpp"

namespace snoozle {

class PlayerController;

/// The swing control mode (swing levels): on the ground it is the normal mode; once the swing
/// has started (PendulumSwing) the anchor follows the finger, or the height paths, and the
/// body hangs below it. Made on the spot from the controller for each step.
class SwingControl {
  public:
    /// How far below the anchor the character's root hangs.
    static constexpr float kHangBelow = 1.8f;

    explicit SwingControl(PlayerController& pc) : pc_(pc) {}

    /// Where the anchor heads for the mapped point c: c on the world's z = 0 plane.
    static Vec3 anchorGoal(const Vec3& c);
    /// Where the body heads while it hangs from the anchor at a.
    static Vec3 bodyGoal(const Vec3& a);
    /// One step towards the mapped point c: swinging, or the normal mode's ground step.
    void step(const Vec3& c);

  private:
    void swing(const Vec3& c);

    PlayerController& pc_;
};

}  // namespace snoozle
