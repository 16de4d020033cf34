/*
 * Moves the finger target a limited step towards the point the finger asks for, then lets what
 * depends on it catch up. step() picks the interaction, pose or free rule, moves the target, slows
 * the held bodies, and after that moves the cuff and the tools, which work from the target's new
 * place. The state lives in the PlayerController, so the object carries nothing from one step to
 * the next.
 */
#include "character/NormalControl.hpp"

#include <algorithm>

#include "character/FingerLimits.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "character/ToolControl.hpp"
#include "character/ViewCeiling.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace snoozle {
namespace {
constexpr float kFixed = Time::kFixedDeltaTime;
}  // namespace

// With heldZ at 0.3, an Agent level gives z 0.1, a hoop-ball level 0.4 and the other kinds 0.3.
Vec3 NormalControl::point(SpecialEventLevels kind, const Vec3& finger, float heldZ) {
    float z = heldZ;
    if (kind == SpecialEventLevels::Agent) z = 0.1f;
    if (kind == SpecialEventLevels::HoopBall) z += 0.1f;
    return {finger.x, finger.y, z};
}

void NormalControl::step(const Vec3& c) {
    const SnoozleCharacter& ch = *pc_.snoozleCharacter;
    Transform& target = *pc_.ikTargetObject;
    // Taken under the target before it moves, and 0 without a level path; the free and interaction
    // rules and their ceilings all use this one height.
    const float g = pc_.pathHeightBelow(target.position());
    const float k = pc_.firstLerpIndex * kFixed;
    if (ch.isInteract && pc_.canGrab)
        interactionMode(c, g, k);
    else if (ch.poseWithPoseManager)
        target.setPosition(FingerLimits::moveTowards(target.position(), c, k));
    else
        target.setPosition(FingerLimits::moveTowards(
            target.position(),
            FingerLimits::freeGoal(c, g, pc_.pendulumLevel, ceiling(FingerLimits::kFreeCeiling, g)),
            k));
    limitBodies();
    if (pc_.isCuffed && pc_.cuffTarget)
        pc_.cuffTarget->setPosition(FingerLimits::moveTowards(
            pc_.cuffTarget->position(), target.position(), 2 * pc_.secondLerpIndex * kFixed));
    ToolControl(pc_).step();
}

void NormalControl::interactionMode(const Vec3& c, float g, float k) {
    // The finger's x is latched on the first step of an interaction and stays the reference until
    // ResetIKEffector sets enterOnce again.
    if (pc_.enterOnce) {
        pc_.interactFirstMousePosX = pc_.fingerWorld(pc_.depthBeyondOrigin(1)).x;
        pc_.enterOnce = false;
    }
    Transform& target = *pc_.ikTargetObject;
    // No goal means the target stays where it is for this step.
    if (auto goal = FingerLimits::interactionGoal(
            c, g, pc_.interactFirstMousePosX, pc_.oppositeWayRestricter, pc_.levelForwardX(),
            pc_.pendulumLevel, ceiling(FingerLimits::kInteractionCeiling, g)))
        target.setPosition(FingerLimits::moveTowards(target.position(), *goal, k));
}

// The level's ceiling, lowered so that the held limb and the head stay in the main camera's
// view, but not below the path under the finger target: a path above the level's ceiling keeps
// the level's rule.
float NormalControl::ceiling(float level, float g) const {
    const Camera* cam = Camera::main();
    const Transform* head = pc_.snoozleCharacter->characterPuppetHead.get();
    if (!cam || !head) return level;
    const float inView = ViewCeiling::forHeld(*cam, pc_.heldPosition(), head->position());
    // With level 2 and inView 1.2, a path at 0.5 gives 1.2, a path at 1.5 gives 1.5, and a path at
    // 3 gives 2.
    return std::min(level, std::max(g, inView));
}

void NormalControl::limitBodies() {
    for (const Ref<GameObject>& go : pc_.puppetRigidBodies) {
        Rigidbody* rb = go ? go->getComponent<Rigidbody>() : nullptr;
        if (!rb) continue;
        const Vec3 v = rb->velocity();
        rb->setVelocity(FingerLimits::limitedVelocity(v));
        rb->setAngularVelocity(FingerLimits::limitedAngularVelocity(v));
    }
}

}  // namespace snoozle
