/*
 * Plays a scripted walk, dive and sink through three spots as a chain of moves, each started when
 * the one before completes, and finishes with the lose event. run() returns without effect while
 * the character's canPee flag is unset; allow() sets that flag.
 */
#include "interaction/PeeLevelState.hpp"

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/EventManager.hpp"
#include "interaction/HumanInteractStates.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

void PeeLevelState::run() {
    if (!h_.snoozleCharacter || !h_.snoozleCharacter->canPee || h_.diveTransforms.size() < 3)
        return;
    // The later callbacks dereference the spots without a check, so all three are tested before
    // anything starts.
    for (size_t i = 0; i < 3; ++i)
        if (!h_.diveTransforms[i]) return;
    h_.setCharacterTrigger("Walk");
    if (h_.playerController) h_.playerController->canHold = false;
    h_.snoozleCharacter->_followPath = false;
    // The callbacks run long after this short-lived object is gone, so they hold the point and
    // never this.
    Ref<HumanInteractStates> self(&h_);
    auto spot = [self](size_t i) { return self->diveTransforms[i]->position(); };
    h_.moveCharacterTo(spot(0), 2, [self, spot] {
        if (!self || !self->snoozleCharacter) return;
        self->setCharacterTrigger("Dive");
        tween::moveTo(self->snoozleCharacter->transform(), spot(1), 1)
            .setDelay(1.5f)
            .onComplete([self, spot] {
                if (!self || !self->snoozleCharacter) return;
                self->setCharacterTrigger("Sad");
                tween::moveTo(self->snoozleCharacter->transform(), spot(2), 2)
                    .setDelay(1)
                    .onComplete([self] {
                        // The loss is raised even if the point has gone.
                        EventManager::LoseEvent();
                        if (self) self->EndLevelReactions();
                    });
            });
    });
}

void PeeLevelState::allow() {
    if (h_.snoozleCharacter) h_.snoozleCharacter->canPee = true;
    if (h_.relatedInteract) h_.relatedInteract->isInteract = true;
}

}  // namespace snoozle
