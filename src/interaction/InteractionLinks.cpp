/*
 * Changes the switches and flags of SnoozleInteraction components for a caller; a missing
 * component, ancestor or list entry is skipped, so callers need no checks of their own.
 */
#include "interaction/InteractionLinks.hpp"

#include "interaction/SnoozleInteraction.hpp"
#include "platform/core/GameObject.hpp"

namespace snoozle {

bool InteractionLinks::throwAllowed(const GameObject& object) {
    const auto* si = object.getComponent<SnoozleInteraction>();
    return si && si->canGrabThrowObject;
}

void InteractionLinks::disableObstacle(GameObject& obstacle) {
    const Transform* parent = obstacle.transform().parent();
    const Transform* owner = parent ? parent->parent() : nullptr;
    auto* si = owner ? owner->gameObject().getComponent<SnoozleInteraction>() : nullptr;
    if (!si) return;
    if (si->onBoardingObject) si->onBoardingObject->setActive(false);
    si->setEnabled(false);
}

void InteractionLinks::disable(GameObject& object) {
    if (auto* si = object.getComponent<SnoozleInteraction>()) si->setEnabled(false);
}

void InteractionLinks::releaseIfUsing(SnoozleInteraction* bound, EffectorId grabbed) {
    // Compares the effector stored by the last InteractWithAffectedPart, so a later change of
    // effectedCharacterPart does not count here.
    if (!bound || bound->effector != grabbed) return;
    bound->canInteract = false;
    bound->stopInteract = false;
}

void InteractionLinks::allowPartChange(const std::vector<Ref<SnoozleInteraction>>& interactions) {
    // Only raises a flag: onPhysicsStep consumes it, and with heavyWeightObstacle set it stays
    // raised.
    for (const Ref<SnoozleInteraction>& si : interactions)
        if (si) si->interactionPartCanChange = true;
}

}  // namespace snoozle
