#pragma once
#include <vector>

#include "character/CharacterTypes.hpp"
#include "character/ControlMode.hpp"
#include "core/Traced.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/math/Math.hpp"
#include "platform/math/Ray.hpp"
#include "platform/rig/FullBodyIK.hpp"
#include "platform/scene/AssetRef.hpp"
#include "platform/scene/LayerMask.hpp"
#include "platform/tween/Sequence.hpp"

namespace snoozle {

class Camera;
class ConfigurableJoint;
class IK_Target;
class MaskLevel;
class Rigidbody;
class SkinnedMeshRenderer;
class SnoozleCharacter;
class SnoozleInteraction;
struct RaycastHit;

/// The one-finger control: once per frame, after every other frame step, it reads the finger;
/// a touch on a limb handle binds that limb's IK effector to the finger target and drives it
/// while the finger is held (limb control), a lift lets go. The same touch is cast against
/// the level's tappable objects, tools, evidence and masks.
class PlayerController : public Component {
    SNOOZLE_COMPONENT(PlayerController, Component)
  public:
    static constexpr float kRayLength = 100;

    // Scene configuration.
    MovementType movementType = MovementType::Normal;
    bool poseLevel = false, pendulumLevel = false;
    bool pathYTransportLevel = false, pathZTransportLevel = false;
    bool useHandCursor = false;
    LayerMask layerMask, objectLayerMask, specialEventMask, evidenceMask, guiltyMask;
    Ref<Transform> ikTargetObject, rangeObject, pendulumTarget, cuffTarget;
    Ref<GameObject> posingObject;
    Ref<FullBodyIK> ikController;
    Ref<GameObject> fightingObject;  ///< the object of the running fight interaction
    Ref<Transform> evidences;
    std::vector<Ref<Collider>> levelColliders;
    std::vector<Ref<SnoozleInteraction>> snoozleInteractions;
    std::vector<Ref<Transform>> danceIKTargets;  ///< the dance level's four targets
    Ref<SkinnedMeshRenderer> mouthBlendShape;
    float pendulumOffset = 0, oppositeWayRestricter = 0;
    float lerpIndex = 0, firstLerpIndex = 0, secondLerpIndex = 0;
    Ref<Transform> heightPath, lowerPath;
    Ref<Transform> xRestrictionPoint, xRestrictionPoint2, yRestrictionPoint;
    Ref<Transform> restrictionObject;
    float xRestrictionValue = 0, yRestrictionValue = 0;
    bool zMovementOpen = false, gunCannotRestrict = false, gravityGun = false;
    /// Played when a prop takes the held limb while the finger stays down.
    AssetRef gripDropClip{AssetKind::AudioClip};

    // Run-time state.
    ControlMode controlMode = ControlMode::Normal;  ///< chosen at start from the fields above
    Traced<bool> canHold{"canHold"};  ///< whether a finger may grab; written by many owners
    bool _hasDetected = false;
    Ref<IK_Target> ikTarget;
    EffectorRef _ikEffector;
    float horizontalRange = 0, verticalRange = 0;
    Ref<Rigidbody> lastGrabbedRigidBody;
    Ref<Transform> currentRigidBodyTransform;
    std::vector<Ref<Rigidbody>> currentRigidBody;
    std::vector<Ref<GameObject>> puppetRigidBodies;
    bool characterOnAir = false, characterOnGround = false, canPendulum = false;
    bool canGrab = false, interactionPartCanChange = false, canFight = false;
    bool isCuffed = false, isCuffedAnyMore = false, enterOnce = true;
    Ref<GameObject> broomObject, swordObject, gunObject;
    Ref<Transform> posingObjectsParent, poseObj, handCursor;
    Vec3 _firstClick{0.0f}, _lastClick{0.0f}, _mousePosition{0.0f}, firstMousePosition{0.0f};
    Vec3 _firstMousePos{0.0f}, controlledPosition{0.0f}, inputOffset{0.0f}, startPos{0.0f};
    Vec3 firstCuffPos{0.0f}, _currentMousePos{0.0f};
    float initialIkTargetXPos = 0, initialIkTargetYPos = 0, pendulumOutValue = 0;
    float interactFirstMousePosX = 0, specifiedDistance = 0, posY = 0, pendulumTimer = 0;
    bool yInputOpen = false, zInputOpen = false, _inHorizontalRange = false;
    bool _inVerticalRange = false;
    int ikHitIndex = 0, evidenceIndex = 0, maskIndex = 0;
    Ref<SnoozleInteraction> snoozleInteraction;  ///< the interaction bound to the touch
    Sequence sequence;
    Ref<Camera> camera;
    Ref<SnoozleCharacter> snoozleCharacter;

    /// Scene fields and the operations callable by name.
    static void describe(TypeBuilder<PlayerController>& b);
    /// Finds the character, subscribes to the loss, prepares pose, swing and cursor levels.
    void onStart() override;
    /// Removes the loss handler.
    void onDisable() override;
    /// The input step, then the forward movement.
    void onAfterFrame() override;

    /// Reads the finger: grab on a touch, limb control while held, release on a lift.
    void InputController();
    /// The six ordered detection rays of a touch.
    void DetectHoldingPart();
    /// Grabs a limb handle, as a touch on its collider does.
    void grab(IK_Target& handle);
    /// The finger-to-limb offset and the grab point, right after a grab.
    void InitializeDetectionPosition();
    /// Lets go of the held limb gently.
    void ResetIKEffector();
    /// The game, not the finger, lets go of the held limb (a prop takes it): the grip ends and,
    /// with the finger still down, the drop is shown and felt at once.
    void DropGrip();
    /// Takes the character out of the player's hands (OnLose).
    void LoseBehavior();
    /// true: no touches and the held limb goes slack (an interstitial is coming); false: touches.
    void CharacterRecover(bool adStart);
    /// Makes every puppet body non-kinematic at the end of the frame.
    static Routine FreeRigidBody(PlayerController* self);
    /// Enables every level collider after 0.5 s.
    static Routine EnableColliders(PlayerController* self);
    /// Shows the open hand at the finger for a moment after a drop, in levels without a cursor.
    static Routine ShowDropCursor(PlayerController* self, Ref<Transform> cursor);
    /// Moves the environment and, in path-Z levels, the character forward.
    void CharacterForwardMovement();

    /// Moves the finger target by the control mode and the level's limits.
    void ControlledPosition();
    /// A path-Y transport level's lift is over (its person let go): the control mode is chosen
    /// again without it.
    void endVerticalTransport();
    /// Range flags and the swing state machine.
    void IkTargetInRange();
    /// Obstacle limit of path-Y transport levels.
    void InputRestriction();
    /// Height-path switching while swinging on a path with a PathBehavior.
    void SetUpHeightPath();
    /// Locks the angular X and Y motion of the joint on the grabbed body's parent.
    void LockGrabbedJoint();
    /// Angular X and Y of the joints on the grabbed body, its parent and grandparent: limited.
    void LimitedGrabbedJoint();
    /// Both hand and foot effectors' position weights from 1 to 0 over 1 s.
    void ReleasePose();

    /// Pulls a mask off (masked-suspects level).
    void MaskBehavior(MaskLevel& mask);
    /// Collects paper evidence.
    void EvidencePaperBehavior(GameObject& evidence);
    /// Collects an evidence object.
    void EvidenceCollectibleBehavior(GameObject& evidence);
    /// Opens the guilty screen and stops touches.
    void CallGuiltyBehavior();
    /// Breaks an object after duration seconds and blows its pieces apart.
    static Routine ShatterInteractionObject(PlayerController* self, Ref<Transform> object,
                                            float duration, float radius, float power);

    /// The rigid body of a puppet body's parent muscle: the nearest body up the hierarchy,
    /// else (bodies laid flat under the muscle root) the body its joint connects to.
    static Rigidbody* parentBody(Rigidbody* body);
    /// The level's forward x direction where the character stands: +1 or -1, the way its path
    /// runs as the pull carries it on (+1 without a path).
    float levelForwardX() const;
    /// The finger's world point at depth from the camera.
    Vec3 fingerWorld(float depth) const;
    /// The depth k beyond the world's z = 0 plane ("camera z + k" of the level data).
    float depthBeyondOrigin(float k) const;
    /// The held handle's position, else the finger target's.
    Vec3 heldPosition() const;
    /// The height of the character's path below p (0 without a path).
    float pathHeightBelow(const Vec3& p) const;

  private:
    // Filled by later subsystems (docs/seams.md); empty until then.
    /// The Agent level's interaction gun detects its targets (weapons).
    void AgentGunDetect();
    /// A tapped plant hides its onboarding objects (tutorial).
    void HidePlantOnboarding(GameObject& plant);
    ControlMode chooseControlMode() const;
    void startCursor();
    void grabbedThisTouch();
    void castObjects(const RaycastHit& hit);
    void throwObject(GameObject& object);
    void pushObstacle(GameObject& obstacle);
    void castAllLayers(const RaycastHit& hit);
    void castTool(const RaycastHit& hit);
    void castLimbs(const std::vector<RaycastHit>& hits, const math::Ray& ray);
    void castEvidence(const RaycastHit& hit);
    void chooseEffector(const IK_Target& handle, FullBodyIK* rig);
    void bindEffector();
    void hangOnHandle(IK_Target& handle);
    void lockStunnedGrab();
    void collectPuppetBodies(IK_Target& handle);
    void tapHeavyObstacle(GameObject& obstacle);
    void cursorStep();
    void showCursorHand(int which);
    static void showCursorHandOn(Transform& cursor, int which);
    void showGripDropped();
    void fingerUp();
    void fadeEffector(float seconds);
    void setJointXY(Rigidbody* body, int motion);
    static Routine CollectEvidence(PlayerController* self, Ref<GameObject> evidence, bool paper);
    Subscriptions subscriptions_;
};

}  // namespace snoozle
