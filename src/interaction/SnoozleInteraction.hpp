#pragma once
#include <functional>
#include <vector>

#include "interaction/DodgeLevelOptions.hpp"
#include "platform/core/Component.hpp"
#include "platform/rig/FullBodyIK.hpp"

namespace snoozle {

class BezierPath;
class IK_Target;
class InteractionObject;
class InteractionSystem;
class PhysicsPuppet;
class PlayerController;
class Rigidbody;
class SnoozleCharacter;

/// What an interactable object does when the character's limb reaches it.
enum class InteractionType {
    Hold = 0,
    PickUp = 1,
    Mess = 2,
    Wear = 3,
    Eat = 4,
    Fight = 5,
    Cleaning = 6,
    Paper = 7,
    Key = 8,
    Gate = 9,
    Dodge = 10,
    KillEnemy = 11,
    Agent = 12
};

/// The limb that performs an interaction.
enum class EffectedCharacterPart {
    LeftHand = 0,
    RightHand = 1,
    LeftFoot = 2,
    RightFoot = 3,
    Hips = 4
};

/// The component on every object the character can act on, beside its IK interaction object.
/// Every physics step it measures how far the character's assigned limb is from the object
/// along world x and, when the limb arrives in the object's band under the right grip
/// conditions, binds the limb through the character's IK interaction system, blends limb and
/// puppet over, plays its type's behaviour and lets go again (docs/interactions.md).
/// The character's hierarchy: 0/0 the IK model (FullBodyIK, InteractionSystem), 0/0/0 the root
/// of the limb handles, 0/1/1 the physics puppet, 0/1/1/0 its bodies.
class SnoozleInteraction : public Component {
    SNOOZLE_COMPONENT(SnoozleInteraction, Component)
  public:
    InteractionType interactionType = InteractionType::Hold;
    int levelSpesificSkinIndex = 0;
    EffectedCharacterPart effectedCharacterPart = EffectedCharacterPart::LeftHand;
    EffectedCharacterPart effectedPartOnStart = EffectedCharacterPart::LeftHand;
    std::vector<Ref<GameObject>> ikTargets;
    std::vector<Ref<IK_Target>> ikComponent;
    std::vector<Ref<Rigidbody>> currentRigidBody;
    EffectorRef currentIKEffector;
    EffectorRef shoulderEffector;
    EffectorId effector = EffectorId::LeftHand;
    Ref<PlayerController> playerController;
    bool interrupt = false;
    bool releaseGrab = false;
    bool startInteraction = false;
    bool isHeavyObstacle = false;
    bool keyShowed = false;
    bool canInteract = false;
    bool interactionPartCanChange = false;
    bool stopInteract = false;
    bool lightWeightObstacle = false;
    bool heavyWeightObstacle = false;
    /// When this prop takes the limb, the character's check point moves up to where it stands,
    /// so a grip the prop drops never slides it back past the prop.
    bool placesCheckPoint = false;
    Ref<InteractionObject> interactionObject;
    Ref<SnoozleCharacter> snoozleCharacter;
    Ref<GameObject> interactedPart;
    Ref<GameObject> humanCharacter;
    float timer1 = 0;
    float distance = 0;
    float distanceEffector = 0;
    float lerpIndex = 0;
    float lerpTimer = 0;
    float releaseTimer = 0;
    Ref<GameObject> targetPrefferedPositionPlaceHolder;
    Ref<GameObject> targetPrefferedPositionPlaceHolder2;
    Ref<BezierPath> throwPath;
    float interactionPathSpeed = 0;
    int interactionCountHolder = 0;
    int interactionCount = 0;
    int cleaningCounter = 0;
    float _distanceTravelled = 0;
    float distanceMeasureMultiplier = 1;
    float radius = 5;
    int fightCounter = 0;
    Ref<GameObject> interactionParticle;
    bool isGarbage = false;
    Ref<GameObject> onBoardingObject;
    Ref<AnyComponent> cleaningObject;  ///< a CleaningObject once that class exists
    DodgeLevelOptions dodgeLevelOptions;
    std::vector<Ref<PhysicsPuppet>> enemyPuppets;
    Ref<AnyComponent> barrel;  ///< an ExplosionBarrelBehavior once that class exists
    Ref<AnyComponent> gun;     ///< a RayGun once that class exists
    std::vector<Ref<GameObject>> enemies;
    Ref<InteractionObject> gateKey;
    Ref<Transform> gateDoor;
    bool canGrabThrowObject = false;
    bool enterOnce = false;

    /// Scene fields, the enumerations' names and the operations callable by name.
    static void describe(TypeBuilder<SnoozleInteraction>& b);
    /// Set-up: references, limb targets, the start part, the part finder.
    void onStart() override;
    /// The limb re-pick, the distance, the distance check and the tutorial hint.
    void onPhysicsStep() override;

    /// Finds the interaction object, the character and the touch control.
    void RefferanceSetter();
    /// The per-type decision of one physics step (docs/interactions.md, "The bands").
    void InteractionDistanceCheck();
    /// The effector of effectedCharacterPart; refreshes currentIKEffector and, for a hand,
    /// shoulderEffector.
    EffectorRef InteractedIKEffector();
    /// The free hand performs the interaction: re-picks effectedCharacterPart from the limb
    /// the player holds.
    void InteractionPartChanger();
    /// Finds interactedPart, the limb target of effectedCharacterPart, and the puppet bodies.
    void FindNewPendulumTargetParent();
    /// Sets effector to the effector of effectedCharacterPart and returns it.
    EffectorId InteractWithAffectedPart();
    /// One blow of a fight (the fight itself comes with the special kinds).
    void FightInteractionHappen();
    /// The Wear and Eat step of every physics step (a special kind).
    void EatAndWearInteraction();
    /// The pick-up while the character swings (a special kind).
    void PendulumPickUp();
    /// The dodge level begins (a special kind).
    void EnterDodgeInteraction();
    /// The enemies are knocked out (a special kind).
    void EnemyPassOut();

    /// Bind step: the puppet's state = Alive.
    void PuppetAlive();
    /// Bind step: the fixed joint on the controller's pendulum target lets go of its body.
    void FreePendulumJoint();
    /// Bind step: starts the IK interaction of the mapped part with object (default: ours).
    void StartIKInteraction(InteractionObject* object = nullptr);
    /// Bind step: the character animator's speed = 0.
    void FreezeAnimation();
    /// The interaction effector's target = t (none for nullptr).
    void SetEffectorTarget(Transform* t);
    /// The position weight of the limb the player holds.
    void SetGripWeight(float w);
    /// The blend-in of a hold: effector and pin weights grow with lerpTimer.
    void InteractionStarter();
    /// The blend-out after a let-go.
    void InteractionStopper();
    /// Stops the IK interaction and clears the grip state.
    void ReleaseBehavior();
    /// After 1 s, every limb effector follows the finger target again.
    void ReleaseAllEffectors();

    /// Timed: after 0.65 s the character stops interacting and animates at full speed.
    static Routine WaitAndFollowPath(SnoozleInteraction* self);
    /// Timed: a failure vibration, then after duration s a quick nod of the main camera.
    static Routine CameraShakeController(SnoozleInteraction* self, float duration);
    /// Timed: after duration s the camera brain takes over again and the shaker stops.
    static Routine CameraTurnNormalState(SnoozleInteraction* self, float duration);
    /// Timed: the key reveal of a gate level (end view, keyShowed, back, walk on).
    static Routine CameraTurnNormalState(SnoozleInteraction* self);
    /// Whether the key reveal is running.
    bool keyRevealRunning() const;

    /// Named: raises the win event (bound by scenes to interaction or animation events).
    void CallWinEvent();
    /// Named: 1 s after a wear or eat bind.
    void WearClothes();
    /// Named: the swing of a fight blow.
    void FightAfterOneSecond();
    /// Named: 1 s after a cleaning bind.
    void CleanBehavior();
    /// Named: 1 s after a paper bind.
    void PaperInteractionBehavior();
    /// ExplosionBarrelBehavior.canShooted = true on the barrel (hazards).
    void MakeBarrelShootable();
    /// CharacterBulletHitBehavior.canShooted = true on an enemy (projectiles).
    void MakeEnemyShootable(GameObject& enemy);

    /// The character's IK model (0/0), or a null-reference error.
    Transform& ikModel() const;
    /// The character's physics puppet (0/1/1).
    PhysicsPuppet& puppet() const;
    /// The IK interaction system on the IK model.
    InteractionSystem& interactionSystem() const;
    /// Sets the playback speed of the character's animator.
    void setAnimatorSpeed(float speed) const;

  private:
    void checkHold();
    void holdOnPendulum();
    void holdOnGround();
    void holdLetGo();
    void heavyLetGo();
    void lightLetGo(bool tutorialHint);
    void bindHold();
    void checkPickUp();
    void beginPickUp();
    void pickUpReady();
    void flightStep();
    void endFlight();
    void checkMess();
    void messSwept();
    void messPush();
    void checkFight();
    void checkCleaning();
    void checkPaper();
    void checkKey();
    void checkGate();
    void openGate();
    void checkSideEntry();
    void checkAgent();
    void tutorialHint();
    float reachFactor(float leftHandFactor);
    bool held() const;
    bool belowHead() const;
    Effector& interactionEffector();
    EffectorRef gripEffector() const;
    void setLimbHandles(bool shown);
    void animate(float from, float to, float seconds, std::function<void(float)> onValue,
                 std::function<void()> onDone = {});
    RoutineId keyReveal_ = 0;
};

}  // namespace snoozle
