// SnoozleInteraction's per-type decision of one physics step: the distance bands, the grip and
// time guards and the choreography each type plays after a bind (docs/interactions.md).
#include "character/CharacterPaths.hpp"
#include "character/IK_Target.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/ChildPath.hpp"
#include "core/Tags.hpp"
#include "core/ports/Feedback.hpp"
#include "interaction/HumanInteractStates.hpp"
#include "interaction/InteractionFlight.hpp"
#include "interaction/SnoozleInteraction.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/Errors.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/rig/InteractionObject.hpp"
#include "platform/rig/PhysicsPuppet.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {
namespace {

// Seconds added to timer1 and to the flight per call, so both keep real time only while the
// decision runs once per fixed physics step.
constexpr float kFixed = Time::kFixedDeltaTime;

// The open band (a, b): both ends excluded.
bool within(float d, float a, float b) {
    // For a band from 1 to 1.2, a distance of exactly 1 or 1.2 is rejected.
    return a < d && d < b;
}

// Turns a missing component into an error that names its type, rather than a null dereference
// further on. T must provide kTypeName.
template <class T>
T& must(T* p) {
    if (!p) throw NullReferenceError(T::kTypeName);
    return *p;
}

}  // namespace

// The timer advances before the dispatch, so a guard such as timer1 > 5 already counts this step.
// Binds that reset timer1 to 0 turn those guards into a minimum wait before the next bind. A type
// without a case advances its timer and does nothing else.
void SnoozleInteraction::InteractionDistanceCheck() {
    timer1 += kFixed;
    switch (interactionType) {
        case InteractionType::Hold:
            checkHold();
            break;
        case InteractionType::PickUp:
            checkPickUp();
            break;
        case InteractionType::Mess:
            checkMess();
            break;
        case InteractionType::Wear:
        case InteractionType::Eat:
            EatAndWearInteraction();
            break;
        case InteractionType::Fight:
            checkFight();
            break;
        case InteractionType::Cleaning:
            checkCleaning();
            break;
        case InteractionType::Paper:
            checkPaper();
            break;
        case InteractionType::Key:
            checkKey();
            break;
        case InteractionType::Gate:
            checkGate();
            break;
        case InteractionType::Dodge:
        case InteractionType::KillEnemy:
            checkSideEntry();
            break;
        case InteractionType::Agent:
            checkAgent();
            break;
    }
}

bool SnoozleInteraction::held() const {
    return playerController->_hasDetected;
}

// Scales a distance band by the limb in use: the left hand is recognised by the tag on the parent
// of the held target, and anything else, including no held target, gives 1. The result is also
// stored in distanceMeasureMultiplier. With leftHandFactor 5, a band of 0.5 to 0.7 becomes 2.5 to
// 3.5.
float SnoozleInteraction::reachFactor(float leftHandFactor) {
    const Ref<IK_Target>& holding = playerController->ikTarget;
    const Transform* parent = holding ? holding->transform().parent() : nullptr;
    const bool leftHand = parent && parent->gameObject().compareTag(Tags::kLeftHand);
    distanceMeasureMultiplier = leftHand ? leftHandFactor : 1;
    return distanceMeasureMultiplier;
}

bool SnoozleInteraction::belowHead() const {
    return transform().position().y < snoozleCharacter->characterHeadParent->position().y;
}

// Targets without a handle child are skipped.
void SnoozleInteraction::setLimbHandles(bool shown) {
    for (const Ref<GameObject>& target : ikTargets)
        if (Transform* handle =
                ChildPath::find(target->transform(), CharacterPaths::kHandleCollider))
            handle->gameObject().setActive(shown);
}

// --- Hold ---------------------------------------------------------------------------------

void SnoozleInteraction::checkHold() {
    // Binding is tried first and letting go is tested in the same step, whichever way the
    // character is moving.
    if (playerController->canPendulum)
        holdOnPendulum();
    else
        holdOnGround();
    holdLetGo();
}

// The part of the bind shared by the pendulum and ground cases. Setting releaseGrab marks the
// obstacle as bound: both callers require it to be false, so a bind does not repeat on each step
// spent inside the band.
void SnoozleInteraction::bindHold() {
    lerpIndex = 0.1f;
    PuppetAlive();
    FreePendulumJoint();
    SetEffectorTarget(&interactionObject->transform());
    StartIKInteraction();
    FreezeAnimation();
    timer1 = 0;
    releaseGrab = true;
    snoozleCharacter->isInteract = true;
}

// The band is only 0.1 wide: with distanceEffector 1 it lies between 1.8 and 1.9. A light obstacle
// binds there at once, and one without the light flag needs more than 9 s on timer1, whether or
// not it is flagged heavy.
void SnoozleInteraction::holdOnPendulum() {
    const float e = distanceEffector;
    if (!within(distance, e + 0.8f, e + 0.9f) || !held()) return;
    playerController->snoozleInteraction = this;
    if (lightWeightObstacle && !releaseGrab) {
        puppet().mappingWeight = 0.6f;
        bindHold();
    } else if (timer1 > 9 && !releaseGrab) {
        InteractionPartChanger();
        FindNewPendulumTargetParent();
        bindHold();
        isHeavyObstacle = true;
    } else {
        // Nothing was bound in this step, so the shoulder target and the grab flags below must
        // stay as they are.
        return;
    }
    shoulderEffector->target = &interactionObject->transform();
    canInteract = true;
    playerController->canGrab = true;
}

// A light obstacle needs more than 1 s on timer1 and a heavy one more than 2 s. With both flags
// set the light branch wins because it is tested first; with neither, nothing binds on the ground.
void SnoozleInteraction::holdOnGround() {
    const float e = distanceEffector;
    if (!within(distance, e, e + 0.2f) || !held()) return;
    // Set before the timers are tested, so the touch control already refers to this interaction
    // while the wait is still running.
    playerController->snoozleInteraction = this;
    if (timer1 > 1 && lightWeightObstacle && !releaseGrab) {
        InteractionPartChanger();
        bindHold();
        startInteraction = true;
        shoulderEffector->target = &interactionObject->transform();
        canInteract = true;
        playerController->canGrab = true;
        snoozleCharacter->tapToThrow = true;
    } else if (timer1 > 2 && !releaseGrab && heavyWeightObstacle) {
        InteractionPartChanger();
        FindNewPendulumTargetParent();
        bindHold();
        isHeavyObstacle = true;
        shoulderEffector->target = &interactionObject->transform();
        startInteraction = true;
        canInteract = true;
        playerController->canGrab = true;
        snoozleCharacter->tapToFall = true;
    }
}

// Runs on every Hold step. A light obstacle is released as soon as the player lets go. That
// release clears isInteract, so the second test cannot release it again in the same step; it
// serves obstacles that are neither light nor heavy, once timer1 passes releaseTimer.
void SnoozleInteraction::holdLetGo() {
    if (canInteract) InteractionStarter();
    heavyLetGo();
    if (lightWeightObstacle && releaseGrab && !held() && snoozleCharacter->isInteract)
        lightLetGo(true);
    if (timer1 > releaseTimer && releaseGrab && !held() && snoozleCharacter->isInteract &&
        !heavyWeightObstacle)
        lightLetGo(false);
    // lightLetGo sets stopInteract, so InteractionStopper follows within the same step, and
    // clearing the flag makes it run once per release.
    if (stopInteract) {
        InteractionStopper();
        stopInteract = false;
    }
}

// Releases an obstacle that was bound as heavy, when the grip effector is the one this interaction
// uses, or when the character is stunned. Unlike lightLetGo it ends by switching the component
// off.
void SnoozleInteraction::heavyLetGo() {
    SnoozleCharacter& ch = *snoozleCharacter;
    if (!isHeavyObstacle) return;
    const bool gripIsOurs = gripEffector() == InteractedIKEffector() && ch.isInteract;
    if (!gripIsOurs && !ch.isStunned) return;
    if (ch.isStunned) {
        // When stunned, the limb fades out over 0.5 s and is retargeted only after that, so it
        // does not jump while it still has weight. The callbacks keep their own copies of the
        // effector and the controller instead of using this.
        const EffectorRef e = InteractedIKEffector();
        Ref<PlayerController> pc = playerController;
        animate(
            1, 0, 0.5f, [e](float v) { e->positionWeight = v; },
            [e, pc] { e->target = pc->ikTargetObject; });
    } else {
        SetEffectorTarget(playerController->ikTargetObject.get());
    }
    ReleaseBehavior();
    lerpIndex = 1;
    lerpTimer = 0;
    playerController->enterOnce = true;
    ch.isInteract = false;
    setAnimatorSpeed(1);
    playerController->canPendulum = false;
    isHeavyObstacle = false;
    ch.tapToFall = false;
    setEnabled(false);
}

// Leaves the component enabled, so the obstacle can be used again, and counts the release. With
// interactionCountHolder 3, the third release shows the onboarding object; in a tutorial, a
// release with tutorialHint shows it from the first.
void SnoozleInteraction::lightLetGo(bool tutorialHint) {
    ReleaseAllEffectors();
    ReleaseBehavior();
    lerpIndex = 1;
    lerpTimer = 0;
    snoozleCharacter->isInteract = false;
    setAnimatorSpeed(1);
    startInteraction = false;
    playerController->canPendulum = false;
    stopInteract = true;
    interactionCount += 1;
    if (tutorialHint && snoozleCharacter->isTutorial) onBoardingObject->setActive(true);
    if (interactionCount >= interactionCountHolder) onBoardingObject->setActive(true);
}

// --- PickUp -------------------------------------------------------------------------------

void SnoozleInteraction::checkPickUp() {
    // The walking case needs a held limb, no current bind and more than 5 s on timer1. The flight
    // is tested afterwards in both cases, because for this type stopInteract means that the object
    // is flying.
    if (playerController->canPendulum) {
        PendulumPickUp();
    } else {
        const float m = reachFactor(5), e = distanceEffector;
        if (within(distance, e * m, (e + 0.2f) * m) && !releaseGrab && held() && timer1 > 5)
            beginPickUp();
    }
    if (stopInteract) flightStep();
}

// Prepares the throw and leaves the limb without a target until pickUpReady runs. Only hand
// targets lose their handles here; endFlight shows the handles of all targets again.
void SnoozleInteraction::beginPickUp() {
    // While this is false, InteractionLinks::throwAllowed refuses a tap that would fling the
    // object.
    canGrabThrowObject = false;
    for (const Ref<GameObject>& target : ikTargets) {
        const Transform* parent = target->transform().parent();
        const bool hand = parent && (parent->gameObject().compareTag(Tags::kLeftHand) ||
                                     parent->gameObject().compareTag(Tags::kRightHand));
        if (hand)
            ChildPath::at(target->transform(), CharacterPaths::kHandleCollider)
                .gameObject()
                .setActive(false);
    }
    InteractionPartChanger();
    SetEffectorTarget(nullptr);
    PuppetAlive();
    snoozleCharacter->isInteract = true;
    StartIKInteraction();
    lerpIndex = 0.1f;
    lerpTimer = 0;
    Ref<PhysicsPuppet> p(&puppet());
    // The pin weight rises over 0.5 s, then a second blend with an empty step serves purely as a
    // 0.3 s pause, so the flight is prepared about 0.8 s after the bind.
    animate(
        0, 1, 0.5f, [p](float v) { p->pinWeight = v; },
        [this] {
            animate(
                0.5f, 0, 0.3f, [](float) {}, [this] { pickUpReady(); });
        });
    FreePendulumJoint();
    // Set at once, not when the blends finish, so that the next physics step cannot start a second
    // pick-up meanwhile.
    releaseGrab = true;
    timer1 = 0;
}

// The object is detached from its parent so that the flight alone moves it, and the throw path is
// placed at this interaction's position. Setting stopInteract hands control to flightStep.
void SnoozleInteraction::pickUpReady() {
    SetEffectorTarget(&interactionObject->transform());
    interactionObject->transform().setParent(nullptr);
    stopInteract = true;
    throwPath->transform().setPosition(transform().position());
    playerController->enterOnce = true;
    Feedback::get().PlayOneShot("throw");
}

// The speed is chosen from the distance flown before this step, then the distance advances. On a
// path of length 10, 2 flown gives speed 8, 4.5 gives 4.5 and 6 gives 24. Up to 0.1 the starting
// speed is kept, so it must be above 0 for the object to leave at all.
void SnoozleInteraction::flightStep() {
    const float length = throwPath->length();
    interactionPathSpeed =
        InteractionFlight::speed(_distanceTravelled, length, interactionPathSpeed);
    _distanceTravelled += interactionPathSpeed * kFixed;
    if (_distanceTravelled < length)
        transform().setPosition(throwPath->pointAtDistance(_distanceTravelled));
    else
        endFlight();
}

// Clearing stopInteract first makes the landing happen once, since checkPickUp then no longer
// calls flightStep.
void SnoozleInteraction::endFlight() {
    stopInteract = false;
    Feedback::get().PlayOneShot("hit");
    startRoutine(CameraShakeController(this, 0.6f));
    Camera* cam = Camera::main();
    if (!cam) throw NullReferenceError("main Camera");
    // The goal is one unit along the world's forward axis from the camera, not along its view
    // direction, and is fixed now: later camera movement does not shift it.
    const Vec3 end = cam->transform().position() + math::kForward + 0.2f * math::kUp;
    tween::moveTo(interactionObject->transform(), end, 0.8f).onComplete([this] {
        SetGripWeight(0);
        playerController->DropGrip();
        startRoutine(WaitAndFollowPath(this));
        setLimbHandles(true);
    });
    // This fade takes 0.7 s, so the limb has let go just before the 0.8 s move ends and drops the
    // grip.
    const EffectorRef e = InteractedIKEffector();
    animate(1, 0, 0.7f, [e](float v) { e->positionWeight = v; });
    must(interactionObject->gameObject().getComponent<SnoozleInteraction>()).setEnabled(false);
    ReleaseBehavior();
}

// --- Mess ---------------------------------------------------------------------------------

void SnoozleInteraction::checkMess() {
    // A left hand doubles both ends of the band. The bind also needs a held limb, no current bind
    // and more than 5 s on timer1.
    const float m = reachFactor(2), e = distanceEffector;
    if (!within(distance, e * m, (e + 0.2f) * m) || releaseGrab || !held() || timer1 <= 5) return;
    InteractionPartChanger();
    SetGripWeight(1);
    PuppetAlive();
    SetEffectorTarget(&interactionObject->transform());
    StartIKInteraction();
    Ref<PhysicsPuppet> p(&puppet());
    // The two weights cross over the same 0.3 s, mapping falling while pin rises.
    animate(1, 0, 0.3f, [p](float v) { p->mappingWeight = v; });
    animate(0, 1, 0.3f, [p](float v) { p->pinWeight = v; });
    const EffectorRef reach = InteractedIKEffector(), shoulder = shoulderEffector;
    Ref<Transform> object(&interactionObject->transform());
    animate(
        0, 1, 0.6f,
        [reach, shoulder, object](float v) {
            // Assigned on each tick of the blend, so the shoulder keeps this target throughout the
            // 0.6 s reach.
            shoulder->target = object;
            reach->positionWeight = v;
        },
        [this] { messSwept(); });
    FreePendulumJoint();
    releaseGrab = true;
    snoozleCharacter->isInteract = true;
    timer1 = 0;
}

// Sweeps the object in two legs of 0.3 s and 0.2 s. The reaching limb starts its fade after 0.5 s,
// just as the second leg ends, while the grip eases to 0.7 and messPush follows after 0.3 s.
void SnoozleInteraction::messSwept() {
    Transform& object = interactionObject->transform();
    Ref<Transform> moved(&object), last(&targetPrefferedPositionPlaceHolder->transform());
    tween::moveTo(object, targetPrefferedPositionPlaceHolder2->transform().position(), 0.3f)
        .setEase(Ease::Linear)
        .onComplete([moved, last] {
            // The second leg starts later from a callback, when either object may already be gone.
            if (moved && last) tween::moveTo(*moved, last->position(), 0.2f).setEase(Ease::Linear);
        });
    const EffectorRef e = InteractedIKEffector();
    tween::virtualFloat(1, 0, 0.3f, [e](float v) { e->positionWeight = v; })
        .setDelay(0.5f)
        .setTarget(*this);
    const EffectorRef grip = gripEffector();
    animate(
        1, 0.7f, 0.3f, [grip](float v) { grip->positionWeight = v; }, [this] { messPush(); });
}

// Pushes the bodies within radius along the world's forward axis, then ends the interaction. The
// force is added per collider found, so a body with two colliders in range gets it twice.
void SnoozleInteraction::messPush() {
    for (const Ref<Collider>& c : Physics::overlapSphere(transform().position(), radius))
        if (c)
            if (Rigidbody* rb = c->attachedRigidbody()) rb->addForce(300.0f * math::kForward);
    must(interactionObject->gameObject().getComponent<SnoozleInteraction>()).setEnabled(false);
    ReleaseBehavior();
    releaseGrab = false;
    snoozleCharacter->isInteract = false;
    playerController->enterOnce = true;
    // A limb the player still holds keeps its grip weight.
    if (!held()) SetGripWeight(0);
}

// --- Fight, Cleaning, Paper ---------------------------------------------------------------

void SnoozleInteraction::checkFight() {
    const float e = distanceEffector;
    if (!within(distance, e, e + 0.2f)) return;
    ChildPath::at(interactedPart->transform(), CharacterPaths::kHandleCollider)
        .gameObject()
        .setActive(false);
    playerController->canFight = true;
    playerController->fightingObject = &gameObject();
    // The fight flags above are set on each step inside the band, even during the wait; only the
    // bind itself needs more than 5 s on timer1.
    if (timer1 <= 5 || releaseGrab) return;
    if (playerController->canPendulum) {
        SetGripWeight(1);
        Ref<PhysicsPuppet> p(&puppet());
        animate(0, 1, 0.5f, [p](float v) { p->pinWeight = v; });
    }
    SetEffectorTarget(nullptr);
    FightInteractionHappen();
    StartIKInteraction();
}

// Needs neither a held limb nor a wait: isInteract is the guard, and setting it below stops a
// second bind before CleanBehavior runs 1 s later.
void SnoozleInteraction::checkCleaning() {
    const float e = distanceEffector;
    if (!within(distance, e, e + 0.2f) || snoozleCharacter->isInteract) return;
    InteractionPartChanger();
    interactionObject = gameObject().getComponent<InteractionObject>();
    playerController->canGrab = false;
    SetEffectorTarget(&transform());
    StartIKInteraction();
    snoozleCharacter->isInteract = true;
    invoke("CleanBehavior", 1);
}

// Uses the same guards as checkMess, but takes the limb away from the player and stops the walk
// before the paper's own behaviour starts 1 s later.
void SnoozleInteraction::checkPaper() {
    const float m = reachFactor(2), e = distanceEffector;
    if (!within(distance, e * m, (e + 0.2f) * m) || releaseGrab || !held() || timer1 <= 5) return;
    InteractionPartChanger();
    SetGripWeight(1);
    PuppetAlive();
    SetEffectorTarget(&interactionObject->transform());
    StartIKInteraction();
    playerController->ResetIKEffector();
    playerController->canHold = false;
    snoozleCharacter->_followPath = false;
    invoke("PaperInteractionBehavior", 1);
}

// --- Key and Gate -------------------------------------------------------------------------

void SnoozleInteraction::checkKey() {
    // Works without a grip or a timer, but only on foot and with the key below head height. With
    // distanceEffector 1 the band is 1 to 3, or 2 to 6 for a left hand.
    const float m = reachFactor(2), e = distanceEffector;
    if (!within(distance, e * m, (e + 2) * m) || releaseGrab || !belowHead() ||
        playerController->canPendulum)
        return;
    InteractionPartChanger();
    SetGripWeight(1);
    PuppetAlive();
    SetEffectorTarget(&interactionObject->transform());
    StartIKInteraction();
    snoozleCharacter->_followPath = false;
    // checkGate reads this flag to decide between opening the gate and showing where the key is.
    snoozleCharacter->canOpenGate = true;
    SetGripWeight(0);
}

// The band lies below distanceEffector: with 5 it runs from 1 to 5, or from 2 to 10 for a left
// hand. Once the key has been shown, the gate ignores a character who arrives without it.
void SnoozleInteraction::checkGate() {
    const float m = reachFactor(2), e = distanceEffector;
    if (!within(distance, (e - 4) * m, e * m) || releaseGrab || !belowHead() ||
        playerController->canPendulum)
        return;
    const bool withKey = snoozleCharacter->canOpenGate;
    if (keyShowed && !withKey) return;
    SetGripWeight(1);
    PuppetAlive();
    SetEffectorTarget(&interactionObject->transform());
    StartIKInteraction(gateKey.operator->());
    snoozleCharacter->_followPath = false;
    SetGripWeight(0);
    // The character can stay in the band for many steps, so keyRevealRunning prevents a second
    // reveal from starting over the first.
    if (withKey)
        openGate();
    else if (!keyShowed && !keyRevealRunning())
        keyReveal_ = startRoutine(CameraTurnNormalState(this));
}

// The door is a separate object, so it can still turn after the gate is hidden: it waits 1 s, then
// takes 0.7 s. The win does not wait for it, and is skipped if the scene has no trigger point.
void SnoozleInteraction::openGate() {
    gameObject().setActive(false);
    tween::localRotateTo(*gateDoor, Vec3(0, -90, 0), 0.7f).setDelay(1);
    // The level ends through the scene's human character, the first trigger point.
    if (auto* human = scene().findFirst<HumanInteractStates>()) human->CallEndLevel();
    SetGripWeight(0);
}

// --- Dodge, KillEnemy, Agent --------------------------------------------------------------

void SnoozleInteraction::checkSideEntry() {
    // The difference is signed, so only an object further along x counts: with the character at
    // 10, one at 10.5 triggers and one at 9 does not. enterOnce limits the entry to a single run.
    const float ahead = transform().position().x - snoozleCharacter->transform().position().x;
    if (ahead <= 0.2f || !playerController->zMovementOpen || enterOnce) return;
    if (interactionType == InteractionType::Dodge)
        EnterDodgeInteraction();
    else
        EnemyPassOut();
    enterOnce = true;
}

// Waits for a positive distance, then arms the character, the optional barrel and the listed
// enemies in one step. enterOnce keeps later steps from repeating it.
void SnoozleInteraction::checkAgent() {
    if (distance <= 0 || enterOnce) return;
    snoozleCharacter->GunBehavior();
    snoozleCharacter->interaction = this;
    if (barrel) MakeBarrelShootable();
    for (const Ref<GameObject>& enemy : enemies)
        MakeEnemyShootable(*enemy);
    enterOnce = true;
}

// Empty until the hazards and the projectiles fill them (docs/seams.md).
void SnoozleInteraction::MakeBarrelShootable() {
    EventTrace::post("SnoozleInteraction.MakeBarrelShootable");
}
void SnoozleInteraction::MakeEnemyShootable(GameObject&) {
    EventTrace::post("SnoozleInteraction.MakeEnemyShootable");
}

}  // namespace snoozle
