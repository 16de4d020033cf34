#pragma once
#include <string_view>

namespace snoozle {

class Collider;
class GameObject;
class Text;
class PlayerController;
class SnoozleCharacter;
class Transform;

/// Where the character and the touch control call into other parts of the game: the level user
/// interface (real calls to UIManager::instance, skipped when the scene has none) and parts not
/// built yet: the advertising manager, the cinematic framework, the interactions, the human
/// characters, the haptic settings. Each stand-in names the class and operation it stands for
/// and does nothing (or answers "nothing there") until that class exists; then its body becomes
/// the real call. Listed in docs/character-control.md.
/// The A/B switches the character takes from the A/B manager (ABTestManager), at their
/// defaults until that manager exists.
struct CharacterABFlags {
    bool skipRewarded = false, centerDraggedLimbs = false, ragdollPassOut = false;
    bool outlinePulsate = false, greenSpherePulsate = false, specialLevelTutorialsOpen = false;
    bool easierToReadText = false, voiceOverAudio = false, increaseSpeedDuringLevel = false;
    bool grabObjectsBeforCharacter = false, improvedControlls = false;
};

class CharacterSeams {
  public:
    /// SDKManager.SDKLevelStarted: reports the level start to analytics.
    static void levelStarted();
    /// UIManager.StartGameUI: the in-game screen at the start of play (posts its name).
    static void startGameUI();
    /// A grab: UIManager.OpenCloseREstartButton(true), the coin counter and the level/garden
    /// button hidden, UIManager.gameStarted set (posts "UIManager.gameStarted").
    static void markGameStarted();
    /// UIManager: whether the photo fill bar is shown; the photo button otherwise appears.
    static void familyPhotoGrab(int grabs);
    /// UIManager.OpenEvidenceUI: the paper evidence view.
    static void openEvidenceUI();
    /// UIManager.CloseEvidenceUI for the evidence on this object, clearing paperEvidence.
    static void closeEvidenceUI(GameObject& evidence);
    /// UIManager.OpenGuiltyUI: the guilty screen.
    static void openGuiltyUI();
    /// UIManager's mask canvas, whose children are the mask labels; none yet.
    static Transform* maskLabelCanvas();
    /// The character's line text: child 0/2 of UIManager.snoozleCharacterCanvas (its parent is
    /// the bubble); nullptr without an interface or canvas.
    static Text* speechText();
    /// UIManager.gameCanvas (cursor and onboarding hand); nullptr without an interface.
    static Transform* gameCanvas();
    /// Plant and falling-object behaviours of a tapped plant: hide their onboarding objects.
    static void hidePlantOnboarding(GameObject& plant);
    /// The Agent level's interaction gun: detect targets.
    static void agentGunDetect(PlayerController& controller);
    /// AnimationTriggerObjectBehaviour._clampIndex of the level's animation object; 0 until then.
    static int animationClampIndex(GameObject* animObject);
    /// ABTestManager's current flags; the defaults until it exists.
    static CharacterABFlags abFlags();
    /// ABTestManager.improvedControlls as read at the level start; until the manager exists,
    /// the scene's own value stands.
    static bool improvedControlls(bool sceneValue);
    /// PoseStarter (dance levels): starts the dance poses.
    static void startDancePoses(SnoozleCharacter& character);
    /// PoseManager list: starts the pose managers of a pose-manager level.
    static void startPoseManagers(SnoozleCharacter& character);
    /// The dodge level's aim check of path movement.
    static void dodgeAimCheck(SnoozleCharacter& character);
    /// SnoozleCharacter.CharacterHitInteraction: the reaction to a hit.
    static void characterHitInteraction(SnoozleCharacter& character, Collider& other);
    /// SnoozleCharacter.PoseBehavior: wall poses.
    static void poseBehavior(SnoozleCharacter& character, Collider& other);
    /// HapticManager.SoftVibration.
    static void softVibration();
    /// HapticManager.WarningVibration.
    static void warningVibration();
};

}  // namespace snoozle
