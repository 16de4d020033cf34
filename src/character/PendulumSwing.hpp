#pragma once
#include "character/HeightPathRule.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

class PlayerController;

/// The swing of swing levels, worked on the touch control's state: a held limb raised long
/// enough turns the character into a ragdoll hanging from the swing anchor; lowering it or
/// letting go puts the character back on its path. Made on the spot for each step; what runs
/// later (tweens, routines) holds handles, never this object.
class PendulumSwing {
  public:
    explicit PendulumSwing(PlayerController& pc);

    /// One frame of the swing state machine while held (IkTargetInRange, step 3), for the
    /// finger target t, the grab point and the character path's height.
    void step(const Vec3& t, const Vec3& range, float pathY);
    /// Hangs the limp character from the anchor.
    void start();
    /// Puts the character back on its path while the limb is still held.
    void end();
    /// Lets go during a swing: back to the path over 1.2 s, the puppet restored over 0.7 s.
    void release();
    /// SetUpHeightPath: the anchor's goal and the path changes over stacked paths.
    void followHeightPaths();

  private:
    void settle();
    void putAnchorOnHandle();
    void freezeFastSwing();
    void applyHeightChange(HeightPathRule::Change change);
    static void returnToPath(Ref<PlayerController> self);
    static void flashLevelColliders(PlayerController& pc);

    PlayerController& pc_;
};

}  // namespace snoozle
