/*
 * Decides whether a swing may end in walking; without a level path the answer is no.
 */
#include "character/CharacterCanTurnNormalStateAfterPendulum.hpp"

#include "character/PendulumPathSelector.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/core/Transform.hpp"
#include "platform/paths/BezierPath.hpp"

namespace snoozle {

bool CharacterCanTurnNormalStateAfterPendulum::answer() const {
    const SnoozleCharacter& c = character_;
    if (!c.levelPath) return false;
    // The empty check must come first, since front() on an empty list is undefined.
    if (!c.pendulumPaths.empty() && c.pendulumPaths.front() == c.levelPath) return true;
    // Signed offset: positive when the character is at the larger x.
    const float dx = c.transform().position().x - c.levelPath->transform().position().x;
    return PendulumPathSelector::inWindow(dx, c.pendulumPathDistanceEffector, 5, 2);
}

}  // namespace snoozle
