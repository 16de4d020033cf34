/*
 * Runs an opening step as a chain: a routine sets up the step, walks the other character in and
 * opens its balloon, and from then on tween completions carry the scene on to the reply. The
 * routine does not wait for that chain, so playCinematic is cleared while the balloon may still be
 * up. On the last step, Reply also hands the level to the player. The steps share the controller's
 * waitDuration and cinematicCharacterAnimator, so prepare must reset the wait before walkIn sets
 * it.
 */
#include "cinematics/MovePosStep.hpp"

#include "character/CameraManager.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "cinematics/CinematicController.hpp"
#include "cinematics/CinematicHandOver.hpp"
#include "cinematics/CinematicSpeech.hpp"
#include "cinematics/CinematicTriggers.hpp"
#include "cinematics/CinematicVoice.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {
namespace {
// The model turns to face a walk point and walks there.
Tween walkTo(GameObject& model, const GameObject& point, float seconds) {
    // The turn and the walk start together, and only the walk is returned, so a completion
    // callback on it means that the model has arrived.
    const Vec3 to = point.transform().position();
    tween::lookAt(model.transform(), to, 0.5f);
    return tween::moveTo(model.transform(), to, seconds);
}
}  // namespace

// The step is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first wait.
Routine MovePosStep::Run(CinematicStep step) {
    prepare(step);
    const CinematicTargets& t = step.targets();
    if (!t.charModel) {
        // With nobody to walk in, the rest of the step is left to a separate controller routine,
        // and playCinematic is cleared without waiting for it.
        CinematicController& c = step.cinematic();
        c.startRoutine(CinematicController::WaitForCameraNormalState(
            &c, t.cinematicCameraStartDelay, step.index, step.character, step.player));
        step.snoozle().playCinematic = false;
        co_return;
    }
    walkIn(step);
    // This is 0 without walk points, so the talk then comes without a walk's delay, and 2 s with
    // them.
    co_await WaitSeconds{step.cinematic().waitDuration};
    talk(step);
    const std::string trigger = step.targets().cinematicCameraTrigger;
    // The camera delay counts from the start of the talk: with walk points and a delay of 1, the
    // trigger fires about 3 s after the step began. Without a trigger the delay is not waited for.
    if (!trigger.empty()) {
        co_await WaitSeconds{step.targets().cinematicCameraStartDelay};
        CameraManager::Trigger(trigger);
    }
    step.snoozle().playCinematic = false;
}

void MovePosStep::prepare(const CinematicStep& step) {
    // In a pose level path following is left as it is here; the hand-over deals with it.
    if (!step.touch().poseLevel) step.snoozle()._followPath = true;
    step.touch().canHold = false;
    step.cinematic().waitDuration = 0;
    step.targets().conditionIndex = 0;
}

void MovePosStep::walkIn(const CinematicStep& step) {
    CinematicController& c = step.cinematic();
    const CinematicTargets& t = step.targets();
    c.cinematicCharacterAnimator = CinematicTriggers::ModelAnimator(t.charModel.get());
    CinematicTriggers::Fire(c.cinematicCharacterAnimator.get(), t.opponentAnimTrigger, 0);
    if (t.movecharacterPos.empty()) return;
    // The walk takes 1.8 s of the 2 s wait, which leaves 0.2 s between arrival and talk. The wait
    // is 2 s even if the first point's object is missing.
    if (const GameObject* point = t.movecharacterPos[0].get()) walkTo(*t.charModel, *point, 1.8f);
    c.waitDuration = 2;
}

// The balloon grows with its line already in it (an empty balloon growing reads as a fault),
// the voice comes when it is up, and it closes after the step's duration; the reply follows
// its closing.
void MovePosStep::talk(const CinematicStep& step) {
    const CinematicTargets& t = step.targets();
    CinematicTriggers::Fire(step.cinematic().cinematicCharacterAnimator.get(),
                            t.opponentAnimTrigger, 1);
    const CinematicSpeech speech(step.snoozle(), step.cinematic());
    speech.placeBalloon(t.charModel->transform().position() + math::kUp * t.balonUpwardIndex +
                        math::kRight * t.balonRightIndex);
    const bool emoji = step.snoozle().emojiInsteadOfText;
    speech.setBalloonLine(emoji ? " " : t.cinematicCharacterDialogueText);
    speech.scaleBalloon(1, 0.5f).onComplete([step] { otherLine(step); });
    // The delay counts from the start of the growth, not from its end: with a duration of 3 the
    // balloon is up at 0.5 s, begins to close at 3 s, and Reply runs at 3.5 s.
    speech.scaleBalloon(0, 0.5f, t.duration).onComplete([step] { Reply(step); });
}

void MovePosStep::otherLine(const CinematicStep& step) {
    const CinematicController& c = step.cinematic();
    const CinematicSpeech speech(step.snoozle(), c);
    // In emoji mode the balloon keeps its blank text and no voice plays.
    if (step.snoozle().emojiInsteadOfText) {
        speech.showBalloonEmoji();
        return;
    }
    speech.setBalloonLine(step.targets().cinematicCharacterDialogueText);
    CinematicVoice(step.snoozle(), c.audioSource).play(c.cinematicCharacterClip, step.index);
}

void MovePosStep::Reply(const CinematicStep& step) {
    CinematicTargets& t = step.targets();
    // Prepare set this to 0, so it reads 1 once the reply has begun.
    t.conditionIndex += 1;
    walkOut(step);
    CinematicTriggers::Fire(step.cinematic().cinematicCharacterAnimator.get(),
                            t.opponentAnimTrigger, 2);
    const CinematicSpeech speech(step.snoozle(), step.cinematic());
    speech.faceCamera();
    speech.moveToHead(t.balonUpwardIndex);
    speech.setLine(step.snoozle().emojiInsteadOfText ? "" : t.dialogueText);
    if (!t.dialogueText.empty())
        speech.scalePanel(0.01f, 0.5f).onComplete([step] { replyLine(step); });
    // The closing is scheduled even when there is no line to open the panel for, and it also
    // counts from now.
    speech.scalePanel(0, 0.4f, t.duration);
    // The hand-over does not wait for the reply, so on the last step play starts while the panel
    // is still opening.
    if (!step.isLast()) return;
    CinematicHandOver::HandOver(step.snoozle(), step.touch(), t);
    CameraManager::Trigger("OnGameCamera_AnimationTrigger");
}

void MovePosStep::walkOut(const CinematicStep& step) {
    const CinematicTargets& t = step.targets();
    // The second walk point is the way out; with fewer than two points, or with an empty second
    // one, the character stays where it is.
    if (t.movecharacterPos.size() < 2 || !t.charModel || !t.movecharacterPos[1]) return;
    Ref<GameObject> model = t.charModel;
    const bool last = step.isLast();
    // Only the last step hides the model on arrival; after an earlier step it stays visible at the
    // point. The handle is checked because the model may be gone by then.
    walkTo(*model, *t.movecharacterPos[1], 2.0f).onComplete([model, last] {
        if (last && model) model->setActive(false);
    });
}

void MovePosStep::replyLine(const CinematicStep& step) {
    const CinematicSpeech speech(step.snoozle(), step.cinematic());
    if (step.snoozle().emojiInsteadOfText) {
        speech.showEmoji();
        return;
    }
    // The panel is already at this size, so this scaling serves as a further 0.5 s wait: the voice
    // starts about 1 s after Reply began.
    speech.scalePanel(0.01f, 0.5f).onComplete([step] {
        const CinematicController& c = step.cinematic();
        CinematicSpeech(step.snoozle(), c).setLine(step.targets().dialogueText);
        CinematicVoice(step.snoozle(), c.audioSource).play(c.characterClip, step.index);
    });
}

// A step without another character: the line shows once the panel is up, and its voice does
// not wait for that.
void MovePosStep::OwnLine(const CinematicStep& step) {
    const CinematicTargets& t = step.targets();
    if (t.dialogueText.empty()) return;
    const CinematicController& c = step.cinematic();
    const CinematicSpeech speech(step.snoozle(), c);
    speech.faceCamera();
    speech.moveToHead(t.balonUpwardIndex);
    speech.setLine(t.dialogueText);
    speech.scalePanel(0.01f, 0.5f).onComplete([step] {
        CinematicSpeech(step.snoozle(), step.cinematic()).setLine(step.targets().dialogueText);
    });
    // With a duration of 2, the panel starts to shrink 2 s after this call and is gone at 2.4 s.
    speech.scalePanel(0, 0.4f, t.duration);
    CinematicVoice(step.snoozle(), c.audioSource).play(c.characterClip, step.index);
}

}  // namespace snoozle
