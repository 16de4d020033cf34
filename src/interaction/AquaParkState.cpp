/*
 * Prepares the slide and returns: run() stops the character and starts two tweens, one turning the
 * model, the other raising pathSpeed. The finished turn sets isContinuePath, on which the point's
 * onFrame() moves the character.
 */
#include "interaction/AquaParkState.hpp"

#include "character/SnoozleCharacter.hpp"
#include "core/ChildPath.hpp"
#include "interaction/HumanInteractStates.hpp"
#include "interaction/PeoplePaths.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

void AquaParkState::run() {
    if (Transform* first = ChildPath::find(h_.transform(), PeoplePaths::kFirstSpot))
        h_.interactedObject = &first->gameObject();
    h_.stopCharacter();
    if (!h_.snoozleCharacter) return;
    h_.snoozleCharacter->pathSpeed = 0;
    Ref<HumanInteractStates> self(&h_);
    if (Transform* m = h_.model())
        tween::localRotateTo(*m, Vec3(0, -180, 0), 0.6f).onComplete([self] {
            if (self) self->isContinuePath = true;
        });
    Ref<SnoozleCharacter> ch = h_.snoozleCharacter;
    // The ramp starts at 0.3 s, before the 0.6 s turn ends, so sliding begins with some speed.
    tween::virtualFloat(0, 5, 3, [ch](float v) {
        if (ch) ch->pathSpeed = v;
    }).setDelay(0.3f);
}

}  // namespace snoozle
