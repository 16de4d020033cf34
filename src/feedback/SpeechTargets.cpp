/*
 * Makes the sleeper say one line as its head nears a marker. Two flags carry the state: canTalk
 * falls when the line starts, isTalking when the EndAfter timer runs out, and a later physics step
 * then disables the component. The line runs as a routine on the sleeper, the timer as one on the
 * marker.
 */
#include "feedback/SpeechTargets.hpp"

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "cinematics/CinematicSpeech.hpp"
#include "feedback/MouthMood.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/scene/EnumNames.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle {

SNOOZLE_REGISTER(SpeechTargets);

namespace {
// The names follow the order used in describe(), so the two lists must change together; a value
// outside 0 to 4 gives "Smile".
const char* moodName(CharacterMood m) {
    constexpr const char* names[] = {"Smile", "Sad", "Swear", "Please", "Suprised"};
    const int i = static_cast<int>(m);
    return i >= 0 && i < 5 ? names[i] : "Smile";
}
}  // namespace

void SpeechTargets::describe(TypeBuilder<SpeechTargets>& b) {
    EnumNames::setInOrder<CharacterMood>({"Smile", "Sad", "Swear", "Please", "Suprised"});
    using C = SpeechTargets;
    b.field("mood", &C::mood)
        .field("snoozleCharacter", &C::snoozleCharacter)
        .field("speechText", &C::speechText)
        .field("waitDuration", &C::waitDuration)
        .field("distance", &C::distance)
        .field("canTalk", &C::canTalk)
        .field("isTalking", &C::isTalking)
        .field("turnHead", &C::turnHead)
        .field("mouthBlendShape", &C::mouthBlendShape)
        .field("playerController", &C::playerController)
        .field("audioClip", &C::audioClip);
}

void SpeechTargets::onStart() {
    if (!snoozleCharacter) snoozleCharacter = scene().findFirst<SnoozleCharacter>();
    if (!playerController) playerController = scene().findFirst<PlayerController>();
    canTalk = isTalking = true;
}

void SpeechTargets::onPhysicsStep() {
    SnoozleCharacter* ch = snoozleCharacter.get();
    // This return comes before the isTalking test, so a marker whose time runs out during a
    // cinematic is switched off only after it.
    if (!ch || ch->playCinematic) return;
    if (!isTalking) {
        setEnabled(false);
        return;
    }
    if (!ch->characterHeadParent) return;
    distance = transform().position().x - ch->characterHeadParent->position().x;
    // Both bounds are exclusive: with the marker at x 10, a head at 8 gives 2 and is in range,
    // while heads at 7 and 10 are not.
    if (distance > 0 && distance < kRange) {
        if (turnHead) ch->TalkInteraction(speechText, waitDuration);
        if (canTalk) speak(*ch);
    }
    // Holds already in the step that speaks, since speak() has just cleared canTalk, and goes on
    // holding when the head leaves the range.
    if (!canTalk) followHead(*ch);
}

// The speech canvas stays where the last line left it; the marker's line shows over the
// walking sleeper's head, turned to the camera.
void SpeechTargets::followHead(SnoozleCharacter& ch) {
    const CinematicSpeech speech(ch, *this);
    speech.moveToHead();
    speech.faceCamera();
}

// The line runs on the sleeper, so it ends (the bubble closes) even after this marker is off.
void SpeechTargets::speak(SnoozleCharacter& ch) {
    // Cleared first, so the next physics step cannot start the line again.
    canTalk = false;
    EventTrace::post(std::string("SpeechTargets.says ") + moodName(mood) + " " + speechText);
    ch.startRoutine(
        SnoozleCharacter::WaitForHeadTurnInitialRotation(&ch, waitDuration, speechText, audioClip));
    if (mouthBlendShape) MouthMood::play(*mouthBlendShape, mood);
    startRoutine(EndAfter(this, waitDuration));
}

Routine SpeechTargets::EndAfter(SpeechTargets* self, float seconds) {
    co_await WaitSeconds{seconds};
    self->isTalking = false;
}

}  // namespace snoozle
