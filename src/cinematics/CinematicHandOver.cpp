/*
 * Ends the opening and gives the level to the player: the opening flag drops, the timer starts,
 * holding is allowed, play begins and the handle markers are scaled. Both entry points share this
 * sequence, but only HandOver consults a step record.
 */
#include "cinematics/CinematicHandOver.hpp"

#include "character/CharacterPaths.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "cinematics/CinematicTargets.hpp"
#include "core/ChildPath.hpp"
#include "core/ports/LevelInterface.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

void CinematicHandOver::HandOver(SnoozleCharacter& character, PlayerController& player,
                                 const CinematicTargets& step) {
    character.openingPlays = false;
    LevelInterface::get().LetTimerCount();
    // In a pose level the step's record decides about grabbing and path following. Other levels
    // allow holding outright and leave _followPath as it was.
    if (player.poseLevel) {
        player.canHold = step.canGrab;
        character._followPath = step.followPath;
    } else {
        player.canHold = true;
    }
    startPlay(character);
    ShowMarkers(character);
    // EndOfRun has no such line, so isInteract keeps its value there.
    character.isInteract = false;
}

void CinematicHandOver::EndOfRun(SnoozleCharacter& character, PlayerController& player) {
    character.openingPlays = false;
    LevelInterface::get().LetTimerCount();
    player.canHold = true;
    startPlay(character);
    ShowMarkers(character);
}

void CinematicHandOver::ShowMarkers(const SnoozleCharacter& character) {
    // Empty handles and handles without a marker child are skipped.
    for (const Ref<GameObject>& handle : character.ikTargets)
        if (handle)
            if (Transform* marker =
                    ChildPath::find(handle->transform(), CharacterPaths::kHandleMarker))
                tween::scaleTo(*marker, 0.25f, 0.5f);
}

// The level interface restores normal time and the path multiplier when play starts; a scene
// without one has no skip button, so nothing was sped up.
void CinematicHandOver::startPlay(SnoozleCharacter&) {
    LevelInterface::get().StartGameUI();
}

}  // namespace snoozle
