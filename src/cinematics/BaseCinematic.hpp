#pragma once
#include "core/ports/CinematicPort.hpp"
#include "platform/core/Component.hpp"

namespace snoozle {

class PlayerController;
class SnoozleCharacter;

/// The contract every level cinematic keeps (CinematicPort): the character opens it at the
/// level start, steps it every frame while a path run is on, and the level's end reactions
/// close it. A level scene holds exactly one; it claims the cinematic port when it is created.
class BaseCinematic : public Component, public CinematicPort {
    SNOOZLE_COMPONENT(BaseCinematic, Component)
  public:
    /// Claims the cinematic port (the first live cinematic keeps it).
    void onCreate() override;
    /// Begins the opening scene, which ends by handing control to the player.
    void CinematicStart(SnoozleCharacter& snoozleCharacter,
                        PlayerController& playerController) override = 0;
    /// One frame of the opening scene's path run.
    void CinematicUpdate(SnoozleCharacter& snoozleCharacter,
                         PlayerController& playerController) override = 0;
    /// Begins the closing scene.
    void EndGameCinematic(SnoozleCharacter& snoozleCharacter,
                          PlayerController& playerController) override = 0;
};

}  // namespace snoozle
