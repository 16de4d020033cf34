#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Ref.hpp"

namespace snoozle {

class AudioSource;
class GameObject;
class PlayerController;
class SnoozleCharacter;
class Transform;
struct AssetRef;

/// Where the people's trigger points call into other game code: the level user interface
/// (real calls to UIManager::instance, skipped when the scene has none) and parts not built
/// yet: the closing cinematic (BaseCinematic), the store (StoreManager), sound and haptics
/// (SoundManager, HapticManager) and the interaction bound to the limbs (SnoozleInteraction).
/// Each stand-in names what it stands for and does nothing, or answers "nothing there", until
/// that class exists. Listed in docs/path-and-people.md.
class HumanSeams {
  public:
    /// StoreManager.CloseOpenObjectsToClose(false).
    static void closeOpenObjectsToClose();
    /// UIManager.levelFinishUI = true (the fill bar of the progress indicators is not built).
    static void markLevelFinished();
    /// UIManager.snoozleCharacterCanvas, the character's speech canvas, or nullptr.
    static Transform* characterSpeechCanvas();
    /// UIManager.cinematicSpeechBaloon, the balloon over a speaking person, or nullptr.
    static Transform* cinematicSpeechBalloon();
    /// A person's line: text in the balloon over speaker for seconds. Also posts
    /// "UIManager.personSays <line>" to the event trace, so scripts can check the lines.
    static void personSays(Transform& speaker, std::string_view text, float seconds);
    /// SoundManager.PlaySound(source, clip).
    static void playSound(AudioSource& source, const AssetRef& clip);
    /// HapticManager.HeavyVibration.
    static void heavyVibration();
    /// SnoozleInteraction.ikTargets of the scene's first interaction; empty until it exists.
    static std::vector<Ref<GameObject>> interactionLimbTargets();
};

}  // namespace snoozle
