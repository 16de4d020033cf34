#pragma once
#include "platform/core/Ref.hpp"

namespace snoozle {

class Animator;
class CinematicController;
class PlayerController;
class SnoozleCharacter;
struct CinematicTargets;

/// What one step's routine and its animation callbacks keep: their own copies of the step's
/// index and of the controller, character and touch-control handles (several steps run side
/// by side). Each access checks its handle, so a callback after the scene is gone is a
/// null-reference error the engine contains, never a stale pointer.
struct CinematicStep {
    Ref<CinematicController> controller;
    int index = 0;
    bool closing = false;  ///< a closing step (endGameCinematicTargets) or an opening one
    Ref<SnoozleCharacter> character;
    Ref<PlayerController> player;

    /// The step's record in the controller's lists.
    CinematicTargets& targets() const;
    /// Whether this is the last opening step (the one that hands over to play).
    bool isLast() const;
    /// The controller, checked.
    CinematicController& cinematic() const;
    /// The character, checked.
    SnoozleCharacter& snoozle() const;
    /// The touch control, checked.
    PlayerController& touch() const;
};

}  // namespace snoozle
