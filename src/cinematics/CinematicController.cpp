/*
 * Plays a level's opening and closing scenes from two lists of step records, with one routine per
 * record. An opening routine waits out its delay and then branches to MovePosStep or PathStep; a
 * closing one goes to ClosingStep. Path runs are advanced separately, frame by frame, through
 * CinematicUpdate, which works on the step at cinematicTargetIndex. Routines carry a step's index
 * across their waits, so the lists must keep their order while a scene is playing.
 */
#include "cinematics/CinematicController.hpp"

#include "character/CameraManager.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "cinematics/CinematicHandOver.hpp"
#include "cinematics/CinematicSpeech.hpp"
#include "cinematics/CinematicStep.hpp"
#include "cinematics/CinematicVoice.hpp"
#include "cinematics/ClosingStep.hpp"
#include "cinematics/MovePosStep.hpp"
#include "cinematics/PathStep.hpp"
#include "core/AnimatorParams.hpp"
#include "interaction/ActionBase_SO.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/paths/BezierPath.hpp"

namespace snoozle {

SNOOZLE_REGISTER(CinematicController);

// The strings are the names scene data uses for these members, so they have to stay the same, odd
// spellings included, even if a member is renamed.
void CinematicController::describe(TypeBuilder<CinematicController>& b) {
    using C = CinematicController;
    b.enumNames<CinematicCharacterControllerType>({"MovePos", "Path"})
        .enumNames<SpesificCinematic>({"Normal", "PhoneCall", "TakeSchool"})
        .field("startGameCinematicTargets", &C::startGameCinematicTargets)
        .field("endGameCinematicTargets", &C::endGameCinematicTargets)
        .field("actions", &C::actions)
        .field("cinematicTargetIndex", &C::cinematicTargetIndex)
        .field("cinematicCharacterAnimator", &C::cinematicCharacterAnimator)
        .field("a", &C::a)
        .field("waitDuration", &C::waitDuration)
        .field("pathIndex", &C::pathIndex)
        .field("audioSource", &C::audioSource)
        .field("cinematicCharacterClip", &C::cinematicCharacterClip)
        .field("characterClip", &C::characterClip)
        .field("endGameCharacterClip", &C::endGameCharacterClip);
}

void CinematicController::CinematicStart(SnoozleCharacter& snoozleCharacter,
                                         PlayerController& playerController) {
    if (snoozleCharacter._anim)
        snoozleCharacter._anim->setFloat(AnimatorParams::kAnimMultiplier, 1);
    for (size_t i = 0; i < startGameCinematicTargets.size(); ++i) {
        // The member moves on with the loop, but each routine takes its index by value and keeps
        // its own. Three steps leave a at 2; an empty list leaves it unchanged and schedules
        // nothing.
        a = int(i);
        startRoutine(CallWithDelay(this, a, startGameCinematicTargets[i].dialogueDelay,
                                   &snoozleCharacter, &playerController));
    }
}

void CinematicController::CinematicUpdate(SnoozleCharacter& snoozleCharacter,
                                          PlayerController& playerController) {
    PlayCurrentCinematic(snoozleCharacter, playerController);
}

void CinematicController::EndGameCinematic(SnoozleCharacter& snoozleCharacter,
                                           PlayerController& playerController) {
    // The index is local here, so a keeps the value the opening gave it.
    for (size_t b = 0; b < endGameCinematicTargets.size(); ++b)
        startRoutine(CallEndGameCinematic(this, &snoozleCharacter, &playerController, int(b),
                                          endGameCinematicTargets[b].dialogueDelay));
}

Routine CinematicController::CallWithDelay(CinematicController* self, int a, float duration,
                                           Ref<SnoozleCharacter> snoozleCharacter,
                                           Ref<PlayerController> playerController) {
    co_await WaitSeconds{duration};
    const CinematicStep step{self, a, false, snoozleCharacter, playerController};
    // A MovePos step is awaited to its end inside this routine. A Path step is only begun here:
    // the per-frame update carries the run on and ends it.
    if (step.targets().controllerType == CinematicCharacterControllerType::MovePos)
        co_await MovePosStep::Run(step);
    else
        PathStep::Begin(step);
}

// With a duration of 2 the camera trigger fires after 2 seconds, and the line follows at 3, once
// the camera has had a second to change.
Routine CinematicController::WaitForCameraNormalState(CinematicController* self, float duration,
                                                      int a, Ref<SnoozleCharacter> snoozleCharacter,
                                                      Ref<PlayerController> playerController) {
    const CinematicStep step{self, a, false, snoozleCharacter, playerController};
    co_await WaitSeconds{duration};
    CameraManager::Trigger("OnGameCamera_AnimationTrigger");
    step.targets().conditionIndex += 1;
    co_await WaitSeconds{1.0f};
    MovePosStep::OwnLine(step);
    // Handing over starts the level timer and play, so only the last step may do it; earlier steps
    // stop after their line.
    if (step.isLast()) CinematicHandOver::HandOver(step.snoozle(), step.touch(), step.targets());
}

Routine CinematicController::WaitAndLookAtCameraCanvas(CinematicController* self,
                                                       Ref<SnoozleCharacter> snoozleCharacter) {
    co_await WaitSeconds{0.5f};
    CinematicSpeech(*snoozleCharacter, *self).faceCamera();
}

// The run goes from the path's far end towards its start (the distance falls below zero) and
// ends 0.5 units before the start. A step without a path has nothing to run and ends at once.
void CinematicController::PlayCurrentCinematic(SnoozleCharacter& snoozleCharacter,
                                               PlayerController& playerController) {
    // The cast turns a negative index into a huge one, so this single test rejects both ends of
    // the range.
    if (size_t(cinematicTargetIndex) >= startGameCinematicTargets.size()) return;
    const CinematicStep step{this, cinematicTargetIndex, false, &snoozleCharacter,
                             &playerController};
    SnoozleCharacter& ch = snoozleCharacter;
    const BezierPath* path = step.targets().cinematicPath.get();
    // On a path 10 units long the run ends at a distance of -9.5; from 0, at a combined speed of
    // 2, that takes 4.75 seconds.
    ch._distanceTravelled -=
        ch.pathSpeed * ch.pathSpeedMultiplier * ch.cinematicPathSpeedMultiplier * Time::deltaTime();
    if (path) ch.transform().setPosition(path->pointAtDistance(ch._distanceTravelled));
    // Done after the character has moved, so the camera target gets this frame's position.
    if (ch.cameraFollowWithLerp && ch.cameraTargetObject)
        ch.cameraTargetObject->transform().setPosition(ch.transform().position());
    // The null test must come first, since the length is read through the path. EndRun comes last,
    // after the final position has been written.
    if (!path || ch._distanceTravelled <= 0.5f - path->length()) PathStep::EndRun(step);
}

Routine CinematicController::CallEndGameCinematic(CinematicController* self,
                                                  Ref<SnoozleCharacter> snoozleCharacter,
                                                  Ref<PlayerController> playerController, int b,
                                                  float sec) {
    co_await WaitSeconds{sec};
    // The true flag marks b as an index into the closing list; the opening routines pass false.
    ClosingStep::Play(CinematicStep{self, b, true, snoozleCharacter, playerController});
}

}  // namespace snoozle
