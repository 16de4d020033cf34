#pragma once
#include <string_view>

namespace snoozle {

class Collider;
class GameObject;
class Text;
class PlayerController;
class SnoozleCharacter;
class Transform;

/// Where the character and the touch control call into parts of the game that are not built
/// yet: the level user interface, the advertising manager, the cinematic framework, the
/// interactions, the human characters, the haptic settings. Each operation names the class and
/// operation it stands for and does nothing (or answers "nothing there") until that class
/// exists; then its body becomes the real call. Listed in docs/character-control.md.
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
    /// BaseCinematic.CinematicStart: plays the opening cinematic, which later gives control.
    static void startOpeningCinematic(SnoozleCharacter& character);
    /// BaseCinematic.CinematicUpdate: the opening cinematic's per-frame step.
    static void cinematicUpdate(SnoozleCharacter& character);
    /// CinematicController action list, EnterBehavior on action `index`.
    static void actionCinematic(SnoozleCharacter& character, int index);
    /// UIManager.StartGameUI: the in-game screen at the start of play.
    static void startGameUI();
    /// UIManager: hide the coin counter and trophy button, show restart, set gameStarted.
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
    /// UIManager's speech text of the character (its parent is the bubble); none yet.
    static Text* speechText();
    /// UIManager's game canvas (cursor and onboarding hand); none yet.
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
