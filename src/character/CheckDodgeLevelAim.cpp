/*
 * Counts the enemies that are out of aim and, once the count equals the list size, releases them
 * all to shoot. Clearing the character's canShoot then makes later calls return early.
 */
#include "character/CheckDodgeLevelAim.hpp"

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"

namespace snoozle {

void CheckDodgeLevelAim::apply(std::vector<DodgeAim>& enemies) const {
    SnoozleCharacter& c = character_;
    if (!c.canShoot || enemies.empty()) return;
    for (const DodgeAim& enemy : enemies) {
        if (!enemy.notInAim) {
            // Drops the partial count, which would otherwise carry into the next check.
            c.aimIndex = 0;
            return;
        }
        ++c.aimIndex;
    }
    if (c.aimIndex != int(enemies.size())) return;
    for (DodgeAim& enemy : enemies)
        enemy.canShoot = true;
    c.aimIndex = 0;
    if (c.playerController) c.playerController->canHold = false;
    c.canShoot = false;
}

}  // namespace snoozle
