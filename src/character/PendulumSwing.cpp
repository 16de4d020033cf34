/*
 * Runs the swing by switching the puppet between limp and animated and by moving the swing anchor
 * between the held handle and free space. step() decides from the held limb's height and a timer
 * when start() or end() runs, while release() handles a let-go in mid-swing; followHeightPaths()
 * steers the anchor and swaps paths during the swing. The flags canPendulum, characterOnAir and
 * characterOnGround on the controller tell which phase is on. Returning to the path finishes in
 * tween callbacks, which set _followPath so that PathMovement takes over again.
 */
#include "character/PendulumSwing.hpp"

#include "character/CharacterCanTurnNormalStateAfterPendulum.hpp"
#include "character/CharacterPaths.hpp"
#include "character/FingerLimits.hpp"
#include "character/IK_Target.hpp"
#include "character/PathBehavior.hpp"
#include "character/PendulumPathSelector.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "character/WeightTween.hpp"
#include "core/ChildPath.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/FixedJoint.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/rig/PhysicsPuppet.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {
namespace {

constexpr float kFixed = Time::kFixedDeltaTime;

// Animates one of the puppet's weights; the tween dies with the puppet.
Tween tweenPuppet(Ref<PhysicsPuppet> puppet, float PhysicsPuppet::*weight, float from, float to,
                  float seconds) {
    // Both lambdas test the handle because the tween calls them on later frames. The member
    // pointer picks the weight, so one helper serves pinWeight and mappingWeight.
    return tweenWeight(
        *puppet, [puppet, weight] { return puppet ? (*puppet).*weight : 0.0f; },
        [puppet, weight](float w) {
            if (puppet) (*puppet).*weight = w;
        },
        from, to, seconds);
}

}  // namespace

PendulumSwing::PendulumSwing(PlayerController& pc) : pc_(pc) {}

// The speed check comes first, so a fast swing is frozen even when the restriction points are
// missing or the finger is outside them.
void PendulumSwing::followHeightPaths() {
    freezeFastSwing();
    const Vec3 c = pc_.controlledPosition;
    if (!pc_.xRestrictionPoint || !pc_.xRestrictionPoint2 || !pc_.yRestrictionPoint ||
        !pc_.heightPath)
        return;
    // The finger must be strictly between the two points in x. Outside them neither the anchor nor
    // the paths change in this call.
    if (!(pc_.xRestrictionPoint->position().x < c.x && c.x < pc_.xRestrictionPoint2->position().x))
        return;
    const SnoozleCharacter& ch = *pc_.snoozleCharacter;
    const Vec3 body = ch.transform().position();
    HeightPathRule::Input in{};
    in.finger = {c.x, c.y};
    in.body = {body.x, body.y};
    in.height = Vec2(pc_.heightPath->position());
    in.effector = ch.pendulumPathDistanceEffector;
    in.pathY = ch.levelPath ? ch.levelPath->transform().position().y : 0;
    // The top lies one unit under the restriction point: a point at y 5 gives 4.
    in.top = pc_.yRestrictionPoint->position().y - 1;
    in.onFirstPath = !ch.pendulumPaths.empty() && ch.levelPath == ch.pendulumPaths.front();
    const HeightPathRule::Choice choice = HeightPathRule::choose(in);
    applyHeightChange(choice.change);
    // The anchor closes in on the goal by a limited step and is kept at z 0, the plane of the
    // swing.
    if (pc_.pendulumTarget)
        pc_.pendulumTarget->setPosition(FingerLimits::moveTowards(
            pc_.pendulumTarget->position(), {choice.goal.x, choice.goal.y, 0},
            2 * pc_.secondLerpIndex * kFixed));
}

// A swing faster than 7 m/s freezes the ragdoll for the rest of the frame.
void PendulumSwing::freezeFastSwing() {
    // The bodies frozen are those collected at the last grab. FreeRigidBody makes them dynamic
    // again at the end of the frame, so a freeze must go together with starting that routine.
    const SnoozleCharacter& ch = *pc_.snoozleCharacter;
    if (!ch.puppet || ch.puppet->transform().childCount() == 0) return;
    auto* root = ChildPath::at(ch.puppet->transform(), CharacterPaths::kPuppetBodies)
                     .gameObject()
                     .getComponent<Rigidbody>();
    if (!root || glm::length(root->velocity()) <= 7) return;
    for (const Ref<Rigidbody>& rb : pc_.currentRigidBody)
        if (rb) rb->setKinematic(true);
    pc_.startRoutine(PlayerController::FreeRigidBody(&pc_));
}

void PendulumSwing::applyHeightChange(HeightPathRule::Change change) {
    auto pathOf = [](Transform* t) -> BezierPath* {
        return t ? t->gameObject().getComponent<BezierPath>() : nullptr;
    };
    auto behaviourOf = [](Transform* t) -> PathBehavior* {
        return t ? t->gameObject().getComponent<PathBehavior>() : nullptr;
    };
    SnoozleCharacter& ch = *pc_.snoozleCharacter;
    // Read before the switch, because two of the cases replace heightPath while still needing the
    // links of the old one.
    PathBehavior* hb = behaviourOf(pc_.heightPath.get());
    switch (change) {
        case HeightPathRule::Change::None:
            break;
        // Follows two lowerPath links: from height path A to B below it, then to C below B, and C
        // becomes the level path. A missing link, or a C without a BezierPath, leaves the level
        // path as it is.
        case HeightPathRule::Change::LevelPathTwoBelowHeight:
            if (PathBehavior* lower = hb ? behaviourOf(hb->lowerPath.get()) : nullptr)
                if (BezierPath* p = pathOf(lower->lowerPath.get())) ch.levelPath = p;
            break;
        case HeightPathRule::Change::HeightPathLower:
            if (hb && hb->lowerPath) pc_.heightPath = hb->lowerPath;
            break;
        // The character's path takes over the current height path first, and then the height path
        // moves on to the next one. In the other order the character would skip a path.
        case HeightPathRule::Change::LevelPathToHeight:
            if (BezierPath* p = pathOf(pc_.heightPath.get())) ch.levelPath = p;
            if (hb && hb->nextRestrictionPath) pc_.heightPath = hb->nextRestrictionPath;
            break;
    }
}

// The swing state machine: a second of holding with the limb raised starts a swing; a limb
// lowered to the path after a long swing ends it.
void PendulumSwing::step(const Vec3& t, const Vec3& range, float pathY) {
    const SnoozleCharacter& ch = *pc_.snoozleCharacter;
    // Counted while a limb is held, since IkTargetInRange is the caller; start() and end() set it
    // back to zero.
    pc_.pendulumTimer += Time::deltaTime();
    const bool raised = t.y > range.y + pc_.pendulumOffset;
    if (raised) pc_._inVerticalRange = true;
    // A grab sets characterOnAir, start() clears it and end() sets it again, so the two branches
    // cannot both apply. With the grab point at y 1 and an offset of 0.5, the limb counts as
    // raised above 1.5.
    if (raised && pc_.characterOnAir && pc_._hasDetected && !ch.isInteract &&
        pc_.pendulumTimer > 1 && !pc_.isCuffedAnyMore) {
        start();
    } else if (t.y < pathY + 0.9f && CharacterCanTurnNormalStateAfterPendulum(ch).answer() &&
               pc_.characterOnGround && !pc_.characterOnAir && pc_._hasDetected && !ch.isInteract &&
               pc_.pendulumTimer > 100) {
        end();
    }
}

// The anchor is freed from the handle and jointed to the grabbed body, and then the puppet goes
// limp: no pinning, full mapping. The effector's weight drops to zero so that IK does not pull the
// limb against the physics. Setting canPendulum makes a later let-go run release().
void PendulumSwing::start() {
    SnoozleCharacter& ch = *pc_.snoozleCharacter;
    if (pc_.pendulumTarget) {
        pc_.pendulumTarget->setParent(nullptr);
        if (auto* fj = pc_.pendulumTarget->gameObject().getComponent<FixedJoint>())
            fj->setConnectedBody(pc_.lastGrabbedRigidBody.get());
    }
    if (ch.puppet) {
        ch.puppet->setState(PuppetState::Dead);
        ch.puppet->pinWeight = 0;
        ch.puppet->mappingWeight = 1;
    }
    if (pc_._ikEffector) pc_._ikEffector->positionWeight = 0;
    pc_.canPendulum = true;
    pc_.characterOnAir = false;
    pc_.characterOnGround = true;
    pc_.pendulumTimer = 0;
    pc_.LockGrabbedJoint();
}

// The anchor leaves the body and rides on the held handle again.
void PendulumSwing::putAnchorOnHandle() {
    // The joint is cut before the anchor moves, so the jump back to the handle does not drag the
    // grabbed body with it. The local position is zeroed after parenting, which puts the anchor
    // exactly on the handle.
    if (!pc_.pendulumTarget) return;
    if (auto* fj = pc_.pendulumTarget->gameObject().getComponent<FixedJoint>())
        fj->setConnectedBody(nullptr);
    if (pc_.ikTarget) pc_.pendulumTarget->setParent(&pc_.ikTarget->transform(), false);
    pc_.pendulumTarget->setLocalPosition(Vec3(0.0f));
}

void PendulumSwing::end() {
    SnoozleCharacter& ch = *pc_.snoozleCharacter;
    if (pc_.pathYTransportLevel) pc_.yInputOpen = false;
    // Asks PathMovement to work out the path distance from where the character hangs; it does so
    // once the path is followed.
    ch.pendulumOpen = true;
    flashLevelColliders(pc_);
    putAnchorOnHandle();
    if (pc_._ikEffector) pc_._ikEffector->positionWeight = 1;
    if (ch.puppet) {
        settle();
        ch.puppet->setState(PuppetState::Alive);
    }
    pc_.canPendulum = false;
    pc_.characterOnAir = true;
    pc_.characterOnGround = false;
    pc_.pendulumTimer = 0;
    pc_.LimitedGrabbedJoint();
}

// The puppet takes the animated pose back over 0.4 s; then the character steps onto its path
// just behind where it landed and follows the path again.
void PendulumSwing::settle() {
    // The callbacks capture this handle and test it again, since the PendulumSwing is gone when
    // they run.
    Ref<SnoozleCharacter> chr = pc_.snoozleCharacter;
    Ref<PhysicsPuppet> puppet = chr->puppet;
    tweenPuppet(puppet, &PhysicsPuppet::pinWeight, 0, 1, 0.4f);
    tweenPuppet(puppet, &PhysicsPuppet::mappingWeight, 1, 0, 0.4f).onComplete([chr] {
        if (!chr) return;
        // With the character at x 5, the check point becomes 5 and the move ends at x 4.17, at the
        // path's height and z 0.
        chr->checkPoint = chr->transform().position().x;
        const float y = chr->levelPath ? chr->levelPath->transform().position().y : 0;
        tween::moveTo(chr->transform(), {chr->checkPoint - 0.83f, y, 0}, 0.2f).onComplete([chr] {
            if (!chr) return;
            // Set together with _followPath: PathMovement then runs returnFromSwing on its next
            // step and takes the distance from the place reached here.
            chr->pendulumOpen = true;
            chr->_followPath = true;
        });
    });
}

void PendulumSwing::release() {
    SnoozleCharacter& ch = *pc_.snoozleCharacter;
    if (pc_._ikEffector) pc_._ikEffector->positionWeight = 0;
    ch.pendulumOpen = true;
    // Must come before the closest point is looked up, as the selector may replace levelPath and
    // the landing point has to lie on the new path.
    PendulumPathSelector(ch).apply();
    const Vec3 p = ch.levelPath ? ch.levelPath->closestPoint(ch.transform().position())
                                : ch.transform().position();
    ch.checkPoint = p.x;
    Ref<PlayerController> self = &pc_;
    // Path following stays off during this move; returnToPath turns it on after the 1.2 s.
    tween::moveTo(ch.transform(), {ch.checkPoint, p.y, p.z}, 1.2f).onComplete([self] {
        returnToPath(self);
    });
    if (pc_.pendulumTarget)
        if (auto* fj = pc_.pendulumTarget->gameObject().getComponent<FixedJoint>())
            fj->setConnectedBody(nullptr);
    pc_.LimitedGrabbedJoint();
    putAnchorOnHandle();
    pc_.canPendulum = false;
}

// Back on the path: follow it, and hand the body back to the animation over 0.7 s; then the
// hips may fall again and the level's colliders flash off and on.
void PendulumSwing::returnToPath(Ref<PlayerController> self) {
    if (!self || !self->snoozleCharacter) return;
    SnoozleCharacter& ch = *self->snoozleCharacter;
    ch._followPath = true;
    Ref<PhysicsPuppet> puppet = ch.puppet;
    if (!puppet) return;
    tweenWeight(
        *puppet, [puppet] { return puppet ? puppet->mappingWeight : 0.0f; },
        [puppet](float w) {
            if (!puppet) return;
            // The two weights add up to 1 throughout: at w 0.25 the puppet is mapped by 0.25 and
            // pinned by 0.75.
            puppet->mappingWeight = w;
            puppet->pinWeight = 1 - w;
        },
        1.0f, 0.0f, 0.7f)
        .onComplete([puppet, self] {
            if (puppet && puppet->transform().childCount() > 0)
                if (Transform* hips =
                        ChildPath::at(puppet->transform(), CharacterPaths::kPuppetBodies)
                            .find("Hips"))
                    if (auto* rb = hips->gameObject().getComponent<Rigidbody>())
                        rb->setKinematic(false);
            if (self) flashLevelColliders(*self);
        });
}

// The level's colliders go off now and come back after 0.5 s, so a returning body is not
// caught in them.
void PendulumSwing::flashLevelColliders(PlayerController& pc) {
    // The routine runs on the controller, which outlives this object, and walks the same list to
    // switch the colliders back on.
    for (const Ref<Collider>& c : pc.levelColliders)
        if (c) c->setEnabled(false);
    pc.startRoutine(PlayerController::EnableColliders(&pc));
}

}  // namespace snoozle
