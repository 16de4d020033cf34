/*
 * Compares the sleeper's x with this object's x each frame and, inside narrow bands around it,
 * makes this object the sleeper's _animObject. Two flags pass the turn between a held and an
 * unheld crossing.
 */
#include "feedback/AnimationTriggerObjectBehaviour.hpp"

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {

SNOOZLE_REGISTER(AnimationTriggerObjectBehaviour);

void AnimationTriggerObjectBehaviour::describe(TypeBuilder<AnimationTriggerObjectBehaviour>& b) {
    using C = AnimationTriggerObjectBehaviour;
    b.field("snoozleCharacter", &C::snoozleCharacter)
        .field("playerController", &C::playerController)
        .field("distance", &C::distance)
        .field("isTriggered", &C::isTriggered)
        .field("isTriggered2", &C::isTriggered2)
        .field("isSecondTrigger", &C::isSecondTrigger)
        .field("isSecondTrigger2", &C::isSecondTrigger2)
        .field("_clampIndex", &C::_clampIndex);
}

void AnimationTriggerObjectBehaviour::onStart() {
    if (!snoozleCharacter) snoozleCharacter = scene().findFirst<SnoozleCharacter>();
    if (!playerController) playerController = scene().findFirst<PlayerController>();
}

void AnimationTriggerObjectBehaviour::onFrame() {
    SnoozleCharacter* ch = snoozleCharacter.get();
    if (!ch || !playerController || ch->playCinematic) return;
    const float x = ch->transform().position().x - transform().position().x;
    distance = x;
    const bool holding = playerController->_hasDetected;
    // Holding at x = 0.1 hands over once, then arms the unheld trigger below. The bands of the two
    // armed triggers meet at 0 without overlapping, so both cannot fire in one frame.
    if (x >= 0 && x < 0.2f && isTriggered && holding) {
        ch->_animObject = &gameObject();
        isTriggered = false;
        isSecondTrigger = true;
    }
    // This band has no flag: the object is assigned again on each unheld frame, for example at x =
    // -0.9, and neither trigger changes.
    if (x > -1 && x < -0.8f && !holding) ch->_animObject = &gameObject();
    if (x > -0.2f && x < 0 && !holding && isSecondTrigger) {
        ch->_animObject = &gameObject();
        isSecondTrigger = false;
        isTriggered = true;
    }
}

}  // namespace snoozle
