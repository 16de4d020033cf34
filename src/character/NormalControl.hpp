#pragma once
#include "character/CharacterTypes.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

class PlayerController;

/// The normal control mode: the held limb on the ground follows the finger within the level's
/// limits (FingerLimits), free or in an interaction's strip; the held bodies are slowed, the
/// cuff and the tools follow. Made on the spot from the controller for each step.
class NormalControl {
  public:
    explicit NormalControl(PlayerController& pc) : pc_(pc) {}

    /// The finger's point f one unit beyond the world's origin plane, given the depth the
    /// level kind wants: f's x and y, the held limb's z (0.1 in Agent levels, 0.1 further
    /// out in hoop-ball levels).
    static Vec3 point(SpecialEventLevels kind, const Vec3& finger, float heldZ);
    /// One step towards the mapped point c: interaction or free mode, then the held bodies,
    /// the cuff and the tools.
    void step(const Vec3& c);

  private:
    void interactionMode(const Vec3& c, float g, float k);
    float ceiling(float level, float g) const;
    void limitBodies();

    PlayerController& pc_;
};

}  // namespace snoozle
