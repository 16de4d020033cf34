/*
 * Moves a character along its path according to how hard a held limb is pulled. apply() scales the
 * bounds and passes them to applyRule(), which picks at most one case and calls dragForward() or
 * giveWay(). Both change _distanceTravelled, place the character there, set the animation
 * multiplier and only then move the camera target. A stronger pull is a lower, more negative
 * number.
 */
#include "character/CharacterPathMovement.hpp"

#include "character/CameraLead.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/AnimatorParams.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Transform.hpp"
#include "platform/paths/BezierPath.hpp"

namespace snoozle {

void CharacterPathMovement::apply(float dt) const {
    SnoozleCharacter& c = character_;
    const float M = c._pullDistanceMultiplier;
    c.hipMinPullDistance = kHipPull * M;
    c.shoulderMinPullDistance = kShoulderPull * M;
    applyRule({c.hipMinPullDistance, c.shoulderMinPullDistance, true, true}, dt);
}

// The four cases in order; the first that matches moves the character, the rest are skipped.
void CharacterPathMovement::applyRule(const PullRuleOptions& rule, float dt) const {
    SnoozleCharacter& c = character_;
    const float p = c.pullDistance, d = c._distanceTravelled, m = c.pathSpeedMultiplier;
    // The null test matters: with no limb held, a missing characterHips would otherwise compare
    // equal.
    const bool fromHips = c.inputTarget && c.inputTarget == c.characterHips;
    const bool fromShoulder = c.inputTarget && c.inputTarget == c.characterShoulder;
    // Distance falls on the way forward, so below checkPoint means the character has passed it and
    // still has room to give way.
    const bool behindCheckPoint = !rule.keepCheckPoint || d < c.checkPoint;
    // A pull multiplier of 2 makes the hip bound -1.04, but the second case keeps the bare -0.52,
    // so a hip pull of -0.8 matches nothing and the character stays put.
    if (fromHips && p <= rule.hipBound) {
        turnPathObject(rule);
        dragForward(-p * m, dt, c.legPullMultiplier);
    } else if (fromHips && kHipPull < p && p <= 0 && d < -0.1f && behindCheckPoint) {
        // The weaker the pull, the faster: -0.3 gives 0.7 times the multiplier, -0.5 gives 0.5.
        giveWay((p + 1) * m, dt);
    } else if (fromShoulder && p <= rule.shoulderBound) {
        turnPathObject(rule);
        dragForward(-2 * p * m, dt, c.armPullMultiplier);
    } else if (p > -0.1f && d < -0.2f && behindCheckPoint) {
        giveWay(p * m, dt);
    }
}

// Forward is towards lower d; the camera runs ahead of the character by the pull.
void CharacterPathMovement::dragForward(float speed, float dt, float lead) const {
    SnoozleCharacter& c = character_;
    c.pathSpeed = speed;
    c._distanceTravelled -= speed * dt;
    c.PlaceOnPath(c._distanceTravelled);
    if (c._anim) c._anim->setFloat(AnimatorParams::kAnimMultiplier, -1);
    const Vec3 goal = c.transform().position() + Vec3(1, 0, 0) * c.pullDistance * lead;
    CameraLead(c).towards(goal, 2, dt);
}

// At 0.1 s a frame the rate of 4 closes 0.4 of the camera target's gap, against 0.2 in
// dragForward().
void CharacterPathMovement::giveWay(float speed, float dt) const {
    SnoozleCharacter& c = character_;
    c.pathSpeed = speed;
    c._distanceTravelled += speed * dt;
    c.PlaceOnPath(c._distanceTravelled);
    if (c._anim) c._anim->setFloat(AnimatorParams::kAnimMultiplier, 1);
    CameraLead(c).towardsCharacter(4, dt);
}

void CharacterPathMovement::turnPathObject(const PullRuleOptions& rule) const {
    if (rule.turnPath && character_.levelPath)
        character_.levelPath->transform().setRotation(math::euler(85, 0, 0));
}

}  // namespace snoozle
