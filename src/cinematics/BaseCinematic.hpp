#pragma once
#include "platform/core/Component.hpp"

namespace snoozle {

class PlayerController;
class SnoozleCharacter;

/// The contract every level cinematic keeps: the character opens it at the level start,
/// steps it every frame while a path run is on, and the level's end reactions close it. A
/// level scene holds exactly one; the character finds it as the scene's first BaseCinematic.
class BaseCinematic : public Component {
    SNOOZLE_COMPONENT(BaseCinematic, Component)
  public:
    /// Begins the opening scene, which ends by handing control to the player.
    virtual void CinematicStart(SnoozleCharacter& snoozleCharacter,
                                PlayerController& playerController) = 0;
    /// One frame of the opening scene's path run.
    virtual void CinematicUpdate(SnoozleCharacter& snoozleCharacter,
                                 PlayerController& playerController) = 0;
    /// Begins the closing scene.
    virtual void EndGameCinematic(SnoozleCharacter& snoozleCharacter,
                                  PlayerController& playerController) = 0;
};

}  // namespace snoozle
