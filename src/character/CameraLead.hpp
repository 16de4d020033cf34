#pragma once
#include "platform/math/Math.hpp"

namespace snoozle {

class SnoozleCharacter;

/// The camera target that trails the character: when the character follows with lerp, its
/// camera target object moves a fraction clamp01(k x dt) of the way to a goal each frame.
class CameraLead {
  public:
    /// Binds the character whose camera target moves.
    explicit CameraLead(SnoozleCharacter& character) : character_(character) {}
    /// One step towards goal with rate k over dt seconds.
    void towards(const Vec3& goal, float k, float dt) const;
    /// One step towards the character itself.
    void towardsCharacter(float k, float dt) const;

  private:
    SnoozleCharacter& character_;
};

}  // namespace snoozle
