#pragma once
#include <vector>

#include "cinematics/BaseCinematic.hpp"
#include "cinematics/CinematicTargets.hpp"
#include "cinematics/VoiceClip.hpp"
#include "platform/tween/Sequence.hpp"

namespace snoozle {

class ActionBase_SO;
class Animator;
class AudioSource;

/// The data-driven cinematic: the level scene lists its opening and closing steps as
/// CinematicTargets records, and this plays them. Every opening step waits its own delay and
/// runs side by side with the others; the last one hands the level over to the player. A
/// MovePos step lets another character walk in and talk while the character keeps to its
/// path; a Path step runs the character along the step's own path. Closing steps play while
/// the win screen comes up. Rules and timings: docs/cinematics.md. Level scripts derive from
/// it, override the three operations and call these from theirs.
class CinematicController : public BaseCinematic {
    SNOOZLE_COMPONENT(CinematicController, BaseCinematic)
  public:
    std::vector<CinematicTargets> startGameCinematicTargets;
    std::vector<CinematicTargets> endGameCinematicTargets;
    std::vector<Ref<ActionBase_SO>> actions;
    int cinematicTargetIndex = 0;  ///< the opening step whose path run is current
    Ref<Animator> cinematicCharacterAnimator;
    int a = 0;               ///< the opening step being scheduled (the last one afterwards)
    float waitDuration = 0;  ///< wait before another character speaks: 0, or 2 when it walks in
    Sequence sequence;       ///< for level scripts; the framework itself does not use it
    int pathIndex = 0;
    Ref<AudioSource> audioSource;
    std::vector<VoiceClip> cinematicCharacterClip;
    std::vector<VoiceClip> characterClip;
    VoiceClip endGameCharacterClip;

    /// Scene fields (every field but the run-time sequence).
    static void describe(TypeBuilder<CinematicController>& b);

    /// Schedules every opening step after its own dialogueDelay.
    void CinematicStart(SnoozleCharacter& snoozleCharacter,
                        PlayerController& playerController) override;
    /// One frame of the current step's path run.
    void CinematicUpdate(SnoozleCharacter& snoozleCharacter,
                         PlayerController& playerController) override;
    /// Schedules every closing step after its own dialogueDelay.
    void EndGameCinematic(SnoozleCharacter& snoozleCharacter,
                          PlayerController& playerController) override;

  private:
    friend class MovePosStep;
    friend class PathStep;

    static Routine CallWithDelay(CinematicController* self, int a, float duration,
                                 Ref<SnoozleCharacter> snoozleCharacter,
                                 Ref<PlayerController> playerController);
    static Routine WaitForCameraNormalState(CinematicController* self, float duration, int a,
                                            Ref<SnoozleCharacter> snoozleCharacter,
                                            Ref<PlayerController> playerController);
    static Routine WaitAndLookAtCameraCanvas(CinematicController* self,
                                             Ref<SnoozleCharacter> snoozleCharacter);
    void PlayCurrentCinematic(SnoozleCharacter& snoozleCharacter,
                              PlayerController& playerController);
    static Routine CallEndGameCinematic(CinematicController* self,
                                        Ref<SnoozleCharacter> snoozleCharacter,
                                        Ref<PlayerController> playerController, int b, float sec);
};

}  // namespace snoozle
