/*
 * Chains the boarding through tween callbacks, each step starting the next when it completes: the
 * bus arrives, the character walks for 1.5 s, the door moves for 0.5 s, the bus leaves. The
 * callbacks check the point and its objects again, as these may vanish during a wait, and a
 * missing one ends the chain there.
 */
#include "interaction/BusState.hpp"

#include "character/SnoozleCharacter.hpp"
#include "core/ChildPath.hpp"
#include "core/ports/LevelInterface.hpp"
#include "interaction/HumanInteractStates.hpp"
#include "interaction/PeoplePaths.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

void BusState::run() {
    h_.copyConfetti();
    h_.stopCharacter();
    h_.dropGrip();
    h_.hideLimbMarkers();
    Ref<HumanInteractStates> self(&h_);
    // The turn and the bus's approach run side by side: Idle is set after 1 s, and NormalWalk
    // replaces it when the bus arrives at 3 s.
    h_.turnModelTo(180, 1, [self] {
        if (self) self->setCharacterTrigger("Idle");
    });
    if (!h_.schoolBus) return;
    tween::moveZTo(h_.schoolBus->transform(), -1, 3).onComplete([self] {
        if (!self || !self->schoolBus) return;
        Transform* boarding =
            ChildPath::find(self->schoolBus->transform(), PeoplePaths::kBusBoarding);
        if (!boarding) return;
        self->setCharacterTrigger("NormalWalk");
        self->moveCharacterTo(boarding->position(), 1.5f, [self] {
            if (!self || !self->schoolBus || !self->schoolBusDoor) return;
            Transform* open =
                ChildPath::find(self->schoolBus->transform(), PeoplePaths::kBusDoorOpen);
            if (!open) return;
            tween::moveTo(self->schoolBusDoor->transform(), open->position(), 0.5f)
                .onComplete([self] {
                    if (!self || !self->schoolBus || !self->snoozleCharacter) return;
                    Transform& bus = self->schoolBus->transform();
                    // Parented before the bus moves, so that the bus carries the character along.
                    self->snoozleCharacter->transform().setParent(&bus, true);
                    tween::moveZTo(bus, 17, 3);
                    if (Transform* canvas = LevelInterface::get().CharacterSpeechCanvas())
                        canvas->gameObject().setActive(false);
                });
        });
    });
}

}  // namespace snoozle
