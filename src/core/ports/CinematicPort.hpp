#pragma once
#include "core/ports/Port.hpp"

namespace snoozle {

class PlayerController;
class SnoozleCharacter;

/// The contract every level cinematic keeps, as the character and the interactions call it: the
/// character opens it at the level start, steps it every frame while a path run is on, and the
/// level's end reactions close it. The scene's cinematic (a BaseCinematic) claims the slot when
/// it is created; the null service posts "CinematicPort.<operation>" and plays nothing.
class CinematicPort {
  public:
    virtual ~CinematicPort() = default;
    /// The service in charge, or the null one.
    static CinematicPort& get() { return Port<CinematicPort>::get(); }
    /// Whether a cinematic holds the slot.
    static bool present() { return Port<CinematicPort>::claimed(); }

    /// Begins the opening scene, which ends by handing control to the player.
    virtual void CinematicStart(SnoozleCharacter& snoozleCharacter,
                                PlayerController& playerController);
    /// One frame of the opening scene's path run.
    virtual void CinematicUpdate(SnoozleCharacter& snoozleCharacter,
                                 PlayerController& playerController);
    /// Begins the closing scene.
    virtual void EndGameCinematic(SnoozleCharacter& snoozleCharacter,
                                  PlayerController& playerController);
};

}  // namespace snoozle
