#include "character/PathMovement.hpp"

#include "character/CameraLead.hpp"
#include "character/CharacterPathMovement.hpp"
#include "character/PendulumLevelPathMovement.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

void PathMovement::apply() const {
    step(Time::deltaTime());
}

void PathMovement::step(float dt) const {
    SnoozleCharacter& c = character_;
    if (swingLevel() && c._followPath) swingGroundStep(dt);
    if (c._followPath && !c.isInteract && !stopModeLevel()) followStep(dt);
    if (!c._followPath || c.isInteract) CameraLead(c).towardsCharacter(4, dt);
    if (c.broomLevel || c.swordLevel || (c.characterStopLevel && c._followPath && !c.isInteract))
        stopModeStep(dt);
    if (c.isInteract) trackFinger();
}

bool PathMovement::swingLevel() const {
    return character_.playerController && character_.playerController->pendulumLevel;
}

bool PathMovement::limbHeld() const {
    return character_.playerController && character_.playerController->_hasDetected;
}

bool PathMovement::swinging() const {
    return character_.playerController && character_.playerController->canPendulum;
}

bool PathMovement::stopModeLevel() const {
    return character_.broomLevel || character_.swordLevel || character_.characterStopLevel;
}

float PathMovement::pathLength() const {
    return character_.levelPath ? character_.levelPath->length() : 0.0f;
}

// Step 1: a swing level while the path is followed.
void PathMovement::swingGroundStep(float dt) const {
    SnoozleCharacter& c = character_;
    if (c.pendulumOpen) returnFromSwing();
    if (!limbHeld()) {
        c.pathSpeed = 0;
        return;
    }
    const float d = c._distanceTravelled;
    if (!swinging() && 0.2f - pathLength() < d && d <= 0) PendulumLevelPathMovement(c).apply(dt);
}

// Back from a swing: the character is put where it hangs, or half a unit before the end when
// it hangs right at the end (d = 0 would wrap to the start); touches wait for the move.
void PathMovement::returnFromSwing() const {
    SnoozleCharacter& c = character_;
    c.pendulumOpen = false;
    if (!c.levelPath) return;
    const float behind = pathLength() - c.levelPath->closestDistance(c.transform().position());
    c._distanceTravelled = behind == 0 ? -0.5f : -behind;
    Ref<PlayerController> pc = c.playerController;
    if (pc) pc->canHold = false;
    const Vec3 goal = c.levelPath->pointAtDistance(c._distanceTravelled);
    tween::moveTo(c.transform(), goal, 0.2f).onComplete([pc] {
        if (pc) pc->canHold = true;
    });
}

// Step 2: the path is followed, the character does not interact and is not in a stop level.
void PathMovement::followStep(float dt) const {
    if (limbHeld())
        heldStep(dt);
    else
        slideBack(dt);
}

void PathMovement::heldStep(float dt) const {
    SnoozleCharacter& c = character_;
    const float d = c._distanceTravelled, L = pathLength();
    if (!swinging()) {
        if (!swingLevel())
            CharacterPathMovement(c).apply(dt);
        else if (0.2f - L < d && d <= 0)
            PendulumLevelPathMovement(c).apply(dt);
        return;
    }
    const float p = c.pullDistance, m = c.pathSpeedMultiplier;
    if (p < 0 && 0.2f - L < d && d < -0.2f) {
        c.pathSpeed = -p * m;
        c._distanceTravelled += p * m * dt;
        c.PlaceOnPath(c._distanceTravelled);
    }
}

// Nothing held: the character slides back at its base speed, but in an ordinary level only
// while it is at or ahead of its check point, so the slide ends just behind it (or at -0.2).
void PathMovement::slideBack(float dt) const {
    SnoozleCharacter& c = character_;
    CameraLead(c).towardsCharacter(4, dt);
    if (c.cinematicOn) return;
    c.pathSpeed = c._distanceTravelled < SnoozleCharacter::kStartDistance ? c.turnBaseSpeed : 0;
    if (swingLevel()) {
        c._distanceTravelled += c.pathSpeed * dt;
        c.PlaceOnPath(c._distanceTravelled);
        return;
    }
    if (c.isStunned) {
        c.pathSpeed = 0;
        c.PlaceOnPath(c._distanceTravelled);
        return;
    }
    if (c._distanceTravelled > c.checkPoint) return;
    c._distanceTravelled += c.pathSpeed * dt;
    c.PlaceOnPath(c._distanceTravelled);
}

// Step 4: broom, sword and stop levels; the character never passes the path's end.
void PathMovement::stopModeStep(float dt) const {
    SnoozleCharacter& c = character_;
    CameraLead(c).towardsCharacter(6, dt);
    if (!limbHeld()) return;
    stopModeRule(dt);
    const float L = pathLength();
    if (c._distanceTravelled > -0.3f) c.pathSpeed = 0;
    if (-c._distanceTravelled > L - 0.2f) {
        c.pathSpeed = 0;
        c._distanceTravelled = 0.2f - L;
        if (c._followPath) c.PlaceOnPath(c._distanceTravelled);
        return;
    }
    c._followPath = true;
    c.PlaceOnPath(c._distanceTravelled);
}

void PathMovement::stopModeRule(float dt) const {
    SnoozleCharacter& c = character_;
    const float p = c.pullDistance, d = c._distanceTravelled, m = c.pathSpeedMultiplier;
    const bool fromHips = c.inputTarget && c.inputTarget == c.characterHips;
    const bool fromShoulder = c.inputTarget && c.inputTarget == c.characterShoulder;
    const bool canGiveWay = d < -0.1f && d < c.checkPoint;
    const bool forward = (fromHips && p <= -0.22f) || (!fromHips && fromShoulder && p <= -0.3f);
    const bool back = (fromHips && -0.72f < p && p <= 0 && canGiveWay) || (p > 0 && canGiveWay);
    if (!forward && !back) return;
    c.pathSpeed = forward ? -p * m : p * m;
    c._distanceTravelled += p * m * dt;
}

// Step 5: the interactions read how far the finger has moved since it went down.
void PathMovement::trackFinger() const {
    SnoozleCharacter& c = character_;
    const Pointer& finger = InputSystem::current().pointer();
    const Vec3 at(finger.position(), 0);
    if (finger.wentDown()) c.IfirtMousePos = at;
    if (!limbHeld()) return;
    c.IcurrentMousePos = at;
    c.magnitude = glm::length(c.IcurrentMousePos - c.IfirtMousePos);
}

}  // namespace snoozle
