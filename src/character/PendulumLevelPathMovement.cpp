/*
 * Runs the ordinary pull rule through CharacterPathMovement::applyRule, with its own bounds and
 * both switches off, for one frame.
 */
#include "character/PendulumLevelPathMovement.hpp"

#include "character/CharacterPathMovement.hpp"

namespace snoozle {

void PendulumLevelPathMovement::apply(float dt) const {
    const PullRuleOptions swing{CharacterPathMovement::kHipPull,
                                CharacterPathMovement::kShoulderPull, false, false};
    CharacterPathMovement(character_).applyRule(swing, dt);
}

}  // namespace snoozle
