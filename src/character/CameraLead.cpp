/*
 * Eases the character's camera target towards a goal, doing nothing without lerp following or a
 * target.
 */
#include "character/CameraLead.hpp"

#include "character/SnoozleCharacter.hpp"
#include "platform/core/GameObject.hpp"

namespace snoozle {

void CameraLead::towards(const Vec3& goal, float k, float dt) const {
    if (!character_.cameraFollowWithLerp || !character_.cameraTargetObject) return;
    Transform& t = character_.cameraTargetObject->transform();
    // The clamp prevents overshoot: k = 4 with dt = 0.5 gives 2, cut to 1, which lands on the
    // goal.
    t.setPosition(math::lerp(t.position(), goal, math::clamp01(k * dt)));
}

void CameraLead::towardsCharacter(float k, float dt) const {
    towards(character_.transform().position(), k, dt);
}

}  // namespace snoozle
