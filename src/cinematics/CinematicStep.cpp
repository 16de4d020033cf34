/*
 * Resolves a step's index and handles afresh on each call instead of caching references; the
 * closing flag decides which of the controller's two lists the index points into.
 */
#include "cinematics/CinematicStep.hpp"

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "cinematics/CinematicController.hpp"

namespace snoozle {

CinematicTargets& CinematicStep::targets() const {
    auto& list =
        closing ? cinematic().endGameCinematicTargets : cinematic().startGameCinematicTargets;
    // The lookup is bounds-checked: a negative index becomes a huge size_t and throws like one
    // past the end.
    return list.at(size_t(index));
}

bool CinematicStep::isLast() const {
    // With three opening steps only index 2 qualifies.
    return !closing && size_t(index) + 1 == cinematic().startGameCinematicTargets.size();
}

CinematicController& CinematicStep::cinematic() const {
    return *controller;
}

SnoozleCharacter& CinematicStep::snoozle() const {
    return *character;
}

PlayerController& CinematicStep::touch() const {
    return *player;
}

}  // namespace snoozle
