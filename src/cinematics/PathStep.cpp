/*
 * Places the character on the step's path, lets it speak, and starts and ends its run. Begin picks
 * one of two line routes, depending on whether an external object must move first; each leads to
 * startRun when its panel has closed, or straight to tutorialEnd on a tutorial level. The run's
 * state lives in the character's distance, speed and cinematicOn flag and in the controller's
 * target index. EndRun belongs after the run, since it clears the flags and resets the distance.
 */
#include "cinematics/PathStep.hpp"

#include "character/CameraManager.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "cinematics/CinematicController.hpp"
#include "cinematics/CinematicHandOver.hpp"
#include "cinematics/CinematicSpeech.hpp"
#include "cinematics/CinematicTriggers.hpp"
#include "cinematics/CinematicVoice.hpp"
#include "core/EventManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {
namespace {
// Half a turn about the y axis, given to the panel after a line at the head and at a tutorial's
// end.
const Vec3 kTurnedPanel{0, 180, 0};

// Entry 0 is played whatever the step's index, unlike MovePosStep, which picks the clip by index.
void playFirstLine(const CinematicStep& step) {
    const CinematicController& c = step.cinematic();
    CinematicVoice(step.snoozle(), c.audioSource).play(c.characterClip, 0);
}
}  // namespace

void PathStep::Begin(const CinematicStep& step) {
    SnoozleCharacter& ch = step.snoozle();
    const CinematicTargets& t = step.targets();
    // This must use the old pathSpeed, which is replaced below, and must come before the
    // placement, which reads the new distance. A distance of 10 with speed 2 and multiplier 1.5
    // becomes 7.
    ch._distanceTravelled -= ch.pathSpeed * ch.pathSpeedMultiplier;  // one step, no time factor
    step.touch().canHold = false;
    CameraManager::Trigger(t.cinematicCameraTrigger);
    CinematicTriggers::Fire(ch._anim.get(), t.animTrigger, 0);
    // Without a path the character stays where it stands, and the line still follows.
    if (t.cinematicPath)
        ch.transform().setPosition(t.cinematicPath->pointAtDistance(ch._distanceTravelled));
    ch.pathSpeed = t.cinematicPathSpeed;
    if (t.externalObjects.empty())
        lineAbove(step);
    else
        clearExternalObject(step);
}

// The line above the character: up after dialogueDelay + 1 s, voiced when it is up, closed
// after dialogueDelay + duration + 1 s, and then the run begins.
void PathStep::lineAbove(const CinematicStep& step) {
    SnoozleCharacter& ch = step.snoozle();
    // This return skips the line and startRun, so cinematicOn is not set here on a tutorial level.
    if (ch.isTutorial) return tutorialEnd(step);
    CinematicController& c = step.cinematic();
    const CinematicTargets& t = step.targets();
    c.startRoutine(CinematicController::WaitAndLookAtCameraCanvas(&c, step.character));
    const CinematicSpeech speech(ch, c);
    speech.moveTo(ch.transform().position() + math::kUp * t.balonUpwardIndex);
    speech.setLine(t.dialogueText);
    speech.scalePanel(0.012f, 0.7f, t.dialogueDelay + 1).onComplete([step] {
        playFirstLine(step);
    });
    // Both scalings count from now: with dialogueDelay 1 and duration 3, the panel grows from 2.0
    // s, is voiced at 2.7 s, shrinks from 5.0 s, and the run starts at 5.7 s.
    speech.scalePanel(0, 0.7f, t.dialogueDelay + t.duration + 1).onComplete([step] {
        startRun(step);
    });
}

// The external object moves off along z first (1 s, after 1 s); then the line.
void PathStep::clearExternalObject(const CinematicStep& step) {
    // Begin calls this only when the list has an entry, so index 0 exists, though its handle may
    // be null. An empty tween of the same length then takes the move's place, so that lineAtHead
    // is still reached after 2 s.
    GameObject* object = step.targets().externalObjects[0].get();
    Tween move = object ? tween::moveZTo(object->transform(), -10, 1.0f)
                        : tween::virtualFloat(0, 1, 1.0f, nullptr).setTarget(step.cinematic());
    move.setDelay(1.0f).onComplete([step] { lineAtHead(step); });
}

void PathStep::lineAtHead(const CinematicStep& step) {
    SnoozleCharacter& ch = step.snoozle();
    if (ch.isTutorial) return tutorialEnd(step);
    const CinematicController& c = step.cinematic();
    const CinematicTargets& t = step.targets();
    // Here the voice starts at once, while the panel waits for dialogueDelay.
    playFirstLine(step);
    const Vec3 head =
        ch.characterHeadParent ? ch.characterHeadParent->position() : ch.transform().position();
    const CinematicSpeech speech(ch, c);
    // The height is taken from the first opening step, whichever step is speaking.
    speech.moveTo(head + math::kUp * c.startGameCinematicTargets.front().balonUpwardIndex);
    speech.setLine(t.dialogueText);
    speech.scalePanel(0.012f, 0.7f, t.dialogueDelay);
    speech.scalePanel(0, 0.7f, t.dialogueDelay + t.duration).onComplete([step] {
        startRun(step);
        CinematicSpeech(step.snoozle(), step.cinematic()).setPanelRotation(kTurnedPanel);
    });
}

void PathStep::startRun(const CinematicStep& step) {
    SnoozleCharacter& ch = step.snoozle();
    // The flag and the index are set before OnGame is raised, so a handler that reads them finds
    // this step's values.
    ch.cinematicOn = true;
    step.cinematic().cinematicTargetIndex = step.index;
    EventManager::OnGameEvent();
    CinematicTriggers::Fire(ch._anim.get(), step.targets().animTrigger, 1);
}

// A tutorial level starts play without the run (its hand-written cinematics run it instead).
void PathStep::tutorialEnd(const CinematicStep& step) {
    EventManager::OnGameEvent();
    CinematicTriggers::Fire(step.snoozle()._anim.get(), step.targets().animTrigger, 1);
    CinematicSpeech(step.snoozle(), step.cinematic()).setPanelRotation(kTurnedPanel);
}

void PathStep::EndRun(const CinematicStep& step) {
    CinematicController& c = step.cinematic();
    SnoozleCharacter& ch = step.snoozle();
    const CinematicTargets& t = step.targets();
    if (GameObject* model = t.charModel.get()) {
        // The model is made active before its animator is given a trigger.
        model->setActive(true);
        c.cinematicCharacterAnimator = CinematicTriggers::ModelAnimator(model);
        CinematicTriggers::Fire(c.cinematicCharacterAnimator.get(), t.opponentAnimTrigger, 0);
    }
    ch.cinematicOn = false;
    ch.playCinematic = false;
    // The distance covered on the step's path must not carry over to the level path, so it goes
    // back to the start value.
    ch._distanceTravelled = SnoozleCharacter::kStartDistance;
    // The step's animTrigger list is used in order: entry 0 in Begin, entry 1 when play starts,
    // and entries 2 and 3 together here.
    CinematicTriggers::Fire(ch._anim.get(), t.animTrigger, 2);
    CinematicTriggers::Fire(ch._anim.get(), t.animTrigger, 3);
    if (step.isLast()) CinematicHandOver::EndOfRun(ch, step.touch());
    // On a pose level _followPath is left as it was.
    if (!step.touch().poseLevel) ch._followPath = true;
}

}  // namespace snoozle
