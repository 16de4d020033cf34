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

/// Where the people's trigger points call into game code that is not built yet: the
/// level user interface (UIManager), the closing cinematic (BaseCinematic), the store
/// (StoreManager), sound and haptics (SoundManager, HapticManager) and the interaction bound to
/// the limbs (SnoozleInteraction). Each operation names what it stands for and does nothing, or
/// answers "nothing there", until that class exists. Listed in docs/path-and-people.md.
class HumanSeams {
  public:
    /// BaseCinematic.EndGameCinematic of the character's cinematic target: the closing
    /// cinematic. Posts its name to the event trace so scripts can see it reached.
    static void endGameCinematic(SnoozleCharacter& character, PlayerController& controller);
    /// StoreManager.CloseOpenObjectsToClose(false).
    static void closeOpenObjectsToClose();
    /// UIManager: levelFinishUI = true and the fill bar, if any, hidden.
    static void markLevelFinished();
    /// UIManager.snoozleCharacterCanvas, the character's speech canvas; none yet.
    static Transform* characterSpeechCanvas();
    /// UIManager.cinematicSpeechBaloon, the balloon over a speaking person; none yet.
    static Transform* cinematicSpeechBalloon();
    /// UIManager's speech line of a person: text over speaker for seconds. Posts the line to
    /// the event trace until the interface exists.
    static void personSays(Transform& speaker, std::string_view text, float seconds);
    /// SoundManager.PlaySound(source, clip).
    static void playSound(AudioSource& source, const AssetRef& clip);
    /// HapticManager.HeavyVibration.
    static void heavyVibration();
    /// SnoozleInteraction.ikTargets of the scene's first interaction; empty until it exists.
    static std::vector<Ref<GameObject>> interactionLimbTargets();
};

}  // namespace snoozle
