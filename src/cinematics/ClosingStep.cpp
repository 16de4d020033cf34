/*
 * Plays one closing step in one of two forms, chosen by whether the step names another character's
 * model. With a model, the model appears and speaks in the balloon, either on the spot or after
 * moving to a point; without one, the player character's own panel opens with its line. No
 * function here waits: the timing lies in tween delays and completion callbacks, and each callback
 * carries its own copy of the step.
 */
#include "cinematics/ClosingStep.hpp"

#include "character/CameraManager.hpp"
#include "character/SnoozleCharacter.hpp"
#include "cinematics/CinematicController.hpp"
#include "cinematics/CinematicSpeech.hpp"
#include "cinematics/CinematicTriggers.hpp"
#include "cinematics/CinematicVoice.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

void ClosingStep::Play(const CinematicStep& step) {
    if (step.targets().charModel)
        withModel(step);
    else
        ownLine(step);
}

void ClosingStep::withModel(const CinematicStep& step) {
    CinematicController& c = step.cinematic();
    Animator* own = step.snoozle()._anim.get();
    const CinematicTargets& t = step.targets();
    GameObject& model = *t.charModel;
    CinematicTriggers::Fire(own, t.animTrigger, 0);
    model.setActive(true);
    c.cinematicCharacterAnimator = CinematicTriggers::ModelAnimator(&model);
    CinematicTriggers::Fire(c.cinematicCharacterAnimator.get(), t.opponentAnimTrigger, 0);
    // Without walk points, opponent trigger 1 follows trigger 0 at once, and the step's own
    // balonUpwardIndex sets the balloon's height above the model.
    if (t.movecharacterPos.empty()) {
        CinematicTriggers::Fire(c.cinematicCharacterAnimator.get(), t.opponentAnimTrigger, 1);
        CinematicTriggers::Fire(own, t.animTrigger, 0);
        balloon(step, model.transform().position() + math::kUp * t.balonUpwardIndex);
        return;
    }
    // The balloon hangs on the move's completion, so a first entry with no object behind it gives
    // neither a move nor a balloon.
    if (const GameObject* point = t.movecharacterPos[0].get())
        tween::moveTo(model.transform(), point->transform().position(), 2.0f).onComplete([step] {
            arrived(step);
        });
}

void ClosingStep::arrived(const CinematicStep& step) {
    const CinematicTargets& t = step.targets();
    const GameObject& model = *t.charModel;
    // The animator is taken from the model again because the controller has one field for it,
    // which another step may have replaced during the 2 s move.
    CinematicTriggers::Fire(CinematicTriggers::ModelAnimator(&model), t.opponentAnimTrigger, 1);
    if (!t.dialogueText.empty()) balloon(step, model.transform().position() + math::kUp * 2.8f);
}

// The other character's closing balloon: up after 0.5 s, then its line and voice; down after
// 10 s, across the win screen. It always shows text.
void ClosingStep::balloon(const CinematicStep& step, const Vec3& above) {
    const CinematicSpeech speech(step.snoozle(), step.cinematic());
    speech.placeBalloon(above);
    speech.setBalloonLine(step.targets().cinematicCharacterDialogueText);
    // Both scalings count from this call: the balloon grows from 0.5 to 1.0 s and shrinks from
    // 10.0 to 10.5 s, so it stands at full size for 9 s.
    speech.scaleBalloon(1, 0.5f, 0.5f).onComplete([step] {
        const CinematicController& c = step.cinematic();
        CinematicSpeech(step.snoozle(), c)
            .setBalloonLine(step.targets().cinematicCharacterDialogueText);
        CinematicVoice(step.snoozle(), c.audioSource).play(c.endGameCharacterClip);
    });
    speech.scaleBalloon(0, 0.5f, 10.0f);
}

// The character's own closing line: it stays up (the win screen covers it); its voice plays at
// once. With emoji the panel still opens, to show the emoji inside it.
void ClosingStep::ownLine(const CinematicStep& step) {
    SnoozleCharacter& ch = step.snoozle();
    const CinematicController& c = step.cinematic();
    const CinematicTargets& t = step.targets();
    CinematicTriggers::Fire(ch._anim.get(), t.animTrigger, 0);
    CameraManager::Trigger(t.cinematicCameraTrigger);
    if (t.dialogueText.empty()) return;
    const CinematicSpeech speech(ch, c);
    // The move comes before facePanelToCamera, which works out the rotation from the panel's
    // position at that moment.
    speech.moveToHead(t.balonUpwardIndex);
    speech.setLine("");
    speech.facePanelToCamera();
    if (ch.emojiInsteadOfText) {
        speech.showEmoji();
    } else {
        speech.setLine(t.dialogueText);
        CinematicVoice(ch, c.audioSource).play(c.endGameCharacterClip);
    }
    speech.scalePanel(0.01f, 0.7f, t.dialogueDelay);
}

}  // namespace snoozle
