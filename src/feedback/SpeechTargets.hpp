#pragma once
#include <string>

#include "feedback/CharacterMood.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"
#include "platform/scene/AssetRef.hpp"

namespace snoozle {

class PlayerController;
class SkinnedMeshRenderer;
class SnoozleCharacter;

/// A marker on a level's path that makes the walking sleeper say a line: once its head is
/// within 3 in front of the marker, the speech bubble shows speechText for waitDuration with
/// the voice, the head turns while in range (turnHead), and the face (when one is given) makes
/// the mood's mouth. It speaks once, stays active for waitDuration, then switches itself off;
/// while a cinematic plays it does nothing at all.
class SpeechTargets : public Component {
    SNOOZLE_COMPONENT(SpeechTargets, Component)
  public:
    /// In front of the marker by at most this much, the head is in range.
    static constexpr float kRange = 3;

    CharacterMood mood = CharacterMood::Smile;
    Ref<SnoozleCharacter> snoozleCharacter;  ///< the scene's sleeper, found at start
    std::string speechText;
    float waitDuration = 2;  ///< seconds the line stays, and the marker with it
    float distance = 0;      ///< this marker's x - the head's x, each physics step
    bool canTalk = true;     ///< the line is still to be said
    bool isTalking = true;   ///< the marker is active
    bool turnHead = false;
    Ref<SkinnedMeshRenderer> mouthBlendShape;  ///< the speaking face, may be none
    Ref<PlayerController> playerController;    ///< found at start
    AssetRef audioClip{AssetKind::AudioClip};  ///< the line's voice

    /// Scene fields.
    static void describe(TypeBuilder<SpeechTargets>& b);
    /// Finds the sleeper and the touch control.
    void onStart() override;
    /// Measures, speaks and turns the head as above.
    void onPhysicsStep() override;

  private:
    void speak(SnoozleCharacter& ch);
    void followHead(SnoozleCharacter& ch);
    static Routine EndAfter(SpeechTargets* self, float seconds);
};

}  // namespace snoozle
