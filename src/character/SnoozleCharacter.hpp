#pragma once
#include <string>
#include <vector>

#include "character/CharacterTypes.hpp"
#include "core/Traced.hpp"
#include "platform/core/Component.hpp"
#include "platform/math/Math.hpp"
#include "platform/scene/AssetRef.hpp"
#include "platform/tween/Sequence.hpp"

namespace snoozle {

class Animator;
class BezierPath;
class IK_Target;
class PhysicsPuppet;
class PlayerController;
class SnoozleInteraction;

/// The level's one floppy character: its configuration for the level, its references, the
/// order in which a level starts, its per-frame dispatch, the blend of its pose animation with
/// the distance to the level's animation object, the pull measure that drives path movement and
/// the turn of its head while it talks. Child 0/0 is the animated rig, 0/0/0 the root of the
/// limb handles, 0/1/1 the physics puppet, 0/1/1/0 its muscle root.
class SnoozleCharacter : public Component {
    SNOOZLE_COMPONENT(SnoozleCharacter, Component)
  public:
    static constexpr float kStartDistance = -0.2f;

    // Configuration switched by A/B tests (SetABTestValues).
    bool canSkipCinematic = false, cameraFollowWithLerp = false, ragdollPassOut = false;
    bool canOutlinePulsate = false, canGreenSpheresScale = false, canHandCircleAnim = false;
    bool changeFont = false, playAudio = false, speed1 = false, speed2 = false;
    bool _improvedControlls = false;

    // Configuration set by the scene.
    bool poseWithPoseManager = false, specialPoseLevel = false, emojiInsteadOfText = false;
    SpecialEventLevels specialEventLevels = SpecialEventLevels::None;
    Cinematics cinematics = Cinematics::None;
    bool playTutorial = false, isTutorial = false, playCinematic = false, pathLevel = false;
    bool tapToThrow = false, tapToFall = false;
    float legPullMultiplier = 1, armPullMultiplier = 1;
    bool gunLevel = false, broomLevel = false, swordLevel = false, characterStopLevel = false;
    bool isSleep = false;
    std::string specialAnimTrigger;
    float turnBaseSpeed = 1, pendulumPathDistanceEffector = 0, zSpeed = 0;
    float hitDuration = 0, poseDuration = 0;
    bool canFinishAfterInteraction = false, isLevelContinue = false, isSetLR = false;

    // References (scene, or found at start).
    Ref<PlayerController> playerController;
    Ref<Component> cinematicTarget;  ///< the cinematic holding the cinematic port, found at start
    Ref<PhysicsPuppet> puppet;
    Ref<Animator> _anim;
    Ref<SnoozleInteraction> interaction;  ///< the level's interaction (dodge and gun levels)
    Ref<BezierPath> levelPath;
    std::vector<Ref<BezierPath>> pendulumPaths;
    std::vector<Ref<Transform>> pathTransforms;
    Ref<Transform> characterHips, characterShoulder, characterHeadParent, characterPuppetHead;
    Ref<GameObject> characterParticle, cameraTargetObject, tutorialObject, spawner;
    Ref<Transform> environment, collectibleBag;
    Ref<GameObject> _animObject;
    Ref<IK_Target> footBallIK;
    Ref<GameObject> rope;
    Ref<Transform> ropeEndPoint, gun, rightHand, newPos;
    std::vector<Ref<GameObject>> guiltyCharacters;  ///< suspects of the detective level
    std::vector<Ref<Transform>> partyCharacters;
    Ref<Transform> poseRenderTextureModels;      ///< its children are the pose previews
    std::vector<std::string> poseDanceTriggers;  ///< one animator trigger per dance pose

    // Limb handles, collected at start.
    std::vector<Ref<IK_Target>> ikComponent;
    std::vector<Ref<GameObject>> ikTargets;

    // Path and motion state.
    Traced<bool> _followPath{"_followPath"};  ///< whether the character walks its path
    float _distanceTravelled = kStartDistance;
    Traced<float> pathSpeed{"pathSpeed"};  ///< the walk speed the pull gives
    float pathSpeedMultiplier = 1, pathMultiplierOnStart = 1;
    float cinematicPathSpeedMultiplier = 1;
    float checkPoint = 0, pullDistance = 0;
    Ref<Transform> inputTarget;
    float _pullDistanceMultiplier = 1, hipMinPullDistance = 0, shoulderMinPullDistance = 0;
    Traced<bool> isInteract{"isInteract"};  ///< an interaction holds the character
    bool isStunned = false, isTalking = false, inPlayerControl = false;
    bool pendulumOpen = false, cinematicOn = false;
    /// An opening cinematic has begun and not yet handed the level over: nothing else gives
    /// control meanwhile (the tap to start among them).
    bool openingPlays = false;
    Vec3 playerControlledVerticalPosition{0.0f};
    float magnitude = 0;
    Vec3 IfirtMousePos{0.0f}, IcurrentMousePos{0.0f};
    Sequence sequence;

    // Animation blend state.
    bool _animTriggered = false;
    float _animSpeed = 0, _clampedAnimSpeed = 0;
    int _animIndex = 0;
    std::string animTriggerObjectName;

    // Head turn state.
    float lerpTimer = 0, lerpIndex = 1, turnSpeed = 0;
    Vec3 direction{0.0f};
    Quat rotGoal{1, 0, 0, 0};

    // Other state, used by hits, weapons and poses.
    int collideIndex = 0, poseTargetIndex = 0, aimIndex = 0;
    bool canShoot = false, canOpenGate = false;
    Vec3 gunPose{0.0f};
    Quat gunRot{1, 0, 0, 0};
    bool canPee = false;
    std::vector<Ref<Transform>> poseIKTargets;  ///< children 0-3: the wall's pose points
    bool canControlHandAnim = false;

    /// Scene fields, required children and the operations callable by name.
    static void describe(TypeBuilder<SnoozleCharacter>& b);
    /// The level start sequence.
    void onStart() override;
    /// Per-frame dispatch: cinematic step, then path settings and animation blend.
    void onFrame() override;
    /// Hits, then poses (both later work).
    void onTriggerEnter(Collider& other) override;

    // Filled by later subsystems (docs/seams.md); empty until then.
    /// The reaction to a hit (hits).
    void CharacterHitInteraction(Collider& other);
    /// Wall poses (poses).
    void PoseBehavior(Collider& other);
    /// The character takes its gun (weapons).
    void GunBehavior();
    /// Starts the dance poses of a dance level (poses).
    void StartDancePoses();
    /// Starts the pose managers of a pose-manager level (poses).
    void StartPoseManagers();
    /// The dodge level's aim check of path movement (special interactions).
    void DodgeAimCheck();
    /// The level animation object's clamp index; 0 until the special interactions exist.
    int AnimationClampIndex() const;

    /// Finds the controller, the rig animator and the puppet.
    void RefferanceSetter();
    /// Copies the A/B manager's switches (every one off without a manager).
    void SetABTestValues();
    /// A hit knocks the character out for duration seconds (CharacterPassOut): a ragdoll
    /// pass-out with ragdollPassOut, else the shake-out.
    void PassOut(float duration);
    /// Measures the pull of the held limb, then moves along the path.
    void CharacterPathSettings();
    /// Blends the resting pose with the distance to the level's animation object.
    void AnimationBlendController();
    /// One physics step of turning the head towards the camera while talking.
    void TalkInteraction(std::string_view text, float duration);
    /// Timed speech bubble: shows text (and plays audioClip) for a seconds, then turns the
    /// head back and hides the bubble.
    static Routine WaitForHeadTurnInitialRotation(SnoozleCharacter* self, float a, std::string text,
                                                  AssetRef audioClip);
    /// Runs action val of the scene's cinematic controller (when the character has a
    /// cinematic and the controller lists actions).
    void CallActionCinematic(int val);
    /// Activates every limb handle object.
    void EnableAllIkTargets();
    /// Slides the dodge level's environment to targetValue (a cinematic calls it by name).
    void DodgeLevelEnvironmentMovement(float targetValue);
    /// Places the character on its path at distance d (world point of the wrapped path).
    void PlaceOnPath(float d);

  private:
    static Routine GiveControlAtEndOfFrame(SnoozleCharacter* self);
    void resetStartState();
    void setUpPathSpeeds();
    void startPlay();
    void collectLimbHandles();
    float heldHandlePull(const Vec3& from) const;
    void showSpeech(std::string text, AssetRef audioClip);
    void endSpeech();
    void followCameraTarget();
    void scaleHandleMarkers(float scale, float seconds);
    Transform* heldHandle() const;
};

}  // namespace snoozle
