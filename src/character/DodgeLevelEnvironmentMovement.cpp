/*
 * Starts a tween that slides the environment along z, if one is set.
 */
#include "character/DodgeLevelEnvironmentMovement.hpp"

#include "character/SnoozleCharacter.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

void DodgeLevelEnvironmentMovement::apply(float targetValue) const {
    Transform* env = character_.environment.get();
    if (!env) return;
    // targetValue is an offset: from z = 4, -10 ends at -6.
    tween::moveZTo(*env, env->position().z + targetValue, kSeconds);
}

}  // namespace snoozle
