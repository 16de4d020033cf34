/*
 * Links an interactable prop to the character's rig: it picks the limb that serves the prop,
 * measures how far that limb is along world x, and supplies the steps that bind, blend and release
 * it. effectedCharacterPart is the shared key from which the IK effector, the limb handle and so
 * the distance are derived. onStart() must fill the references and handle lists first; each
 * physics step then re-picks the limb if asked, measures, and runs the distance check on the
 * result. Timed effects run as tweens or routines that finish after the call that started them.
 */
#include "interaction/SnoozleInteraction.hpp"

#include <algorithm>

#include "character/CharacterPaths.hpp"
#include "character/IK_Target.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/AnimatorParams.hpp"
#include "core/ChildPath.hpp"
#include "core/EventManager.hpp"
#include "core/ports/Feedback.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/camera/CameraShaker.hpp"
#include "platform/camera/StateDrivenCamera.hpp"
#include "platform/core/Errors.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/physics/FixedJoint.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/rig/InteractionObject.hpp"
#include "platform/rig/InteractionSystem.hpp"
#include "platform/rig/PhysicsPuppet.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {
namespace {

// The blend ramps advance by this fixed step, so they assume one call per physics step.
constexpr float kFixed = Time::kFixedDeltaTime;

// The name both part enumerations share, so a limb target and an interaction part can meet.
const char* partName(EffectedCharacterPart p) {
    switch (p) {
        case EffectedCharacterPart::LeftHand:
            return "LeftHand";
        case EffectedCharacterPart::RightHand:
            return "RightHand";
        case EffectedCharacterPart::LeftFoot:
            return "LeftFoot";
        case EffectedCharacterPart::RightFoot:
            return "RightFoot";
        case EffectedCharacterPart::Hips:
            return "Hips";
    }
    return "";
}

// The None name matches nothing the other overload returns, so a handle marked None is never
// chosen as the limb.
const char* partName(EffectedParts p) {
    switch (p) {
        case EffectedParts::RightHand:
            return "RightHand";
        case EffectedParts::LeftHand:
            return "LeftHand";
        case EffectedParts::Hips:
            return "Hips";
        case EffectedParts::RightFoot:
            return "RightFoot";
        case EffectedParts::LeftFoot:
            return "LeftFoot";
        case EffectedParts::None:
            break;
    }
    return "None";
}

// Hips have no effector of their own here and are driven through Body, which is also the fallback
// for a value outside the enumeration.
EffectorId effectorOf(EffectedCharacterPart p) {
    switch (p) {
        case EffectedCharacterPart::LeftHand:
            return EffectorId::LeftHand;
        case EffectedCharacterPart::RightHand:
            return EffectorId::RightHand;
        case EffectedCharacterPart::LeftFoot:
            return EffectorId::LeftFoot;
        case EffectedCharacterPart::RightFoot:
            return EffectorId::RightFoot;
        case EffectedCharacterPart::Hips:
            return EffectorId::Body;
    }
    return EffectorId::Body;
}

// Turns a missing component into an error that names it, where a plain dereference would be
// undefined behaviour.
template <class T>
T& must(T* p, const char* what) {
    if (!p) throw NullReferenceError(what);
    return *p;
}

}  // namespace

SNOOZLE_REGISTER(SnoozleInteraction);

void SnoozleInteraction::describe(TypeBuilder<SnoozleInteraction>& b) {
    using S = SnoozleInteraction;
    // The names stand in the order of the enumerator values: "Key" is at index 8 and
    // InteractionType::Key is 8. A new kind has to be added at the same place in both lists.
    b.enumNames<InteractionType>({"Hold", "PickUp", "Mess", "Wear", "Eat", "Fight", "Cleaning",
                                  "Paper", "Key", "Gate", "Dodge", "KillEnemy", "Agent"})
        .enumNames<EffectedCharacterPart>(
            {"LeftHand", "RightHand", "LeftFoot", "RightFoot", "Hips"})
        .field("interactionType", &S::interactionType)
        .field("levelSpesificSkinIndex", &S::levelSpesificSkinIndex)
        .field("effectedCharacterPart", &S::effectedCharacterPart)
        .field("lightWeightObstacle", &S::lightWeightObstacle)
        .field("placesCheckPoint", &S::placesCheckPoint)
        .field("heavyWeightObstacle", &S::heavyWeightObstacle)
        .field("distanceEffector", &S::distanceEffector)
        .field("lerpIndex", &S::lerpIndex)
        .field("lerpTimer", &S::lerpTimer)
        .field("releaseTimer", &S::releaseTimer)
        .field("targetPrefferedPositionPlaceHolder", &S::targetPrefferedPositionPlaceHolder)
        .field("targetPrefferedPositionPlaceHolder2", &S::targetPrefferedPositionPlaceHolder2)
        .field("throwPath", &S::throwPath)
        .field("interactionPathSpeed", &S::interactionPathSpeed)
        .field("interactionCountHolder", &S::interactionCountHolder)
        .field("radius", &S::radius)
        .field("interactionParticle", &S::interactionParticle)
        .field("isGarbage", &S::isGarbage)
        .field("onBoardingObject", &S::onBoardingObject)
        .field("cleaningObject", &S::cleaningObject)
        .field("dodgeLevelOptions", &S::dodgeLevelOptions)
        .field("enemyPuppets", &S::enemyPuppets)
        .field("barrel", &S::barrel)
        .field("gun", &S::gun)
        .field("enemies", &S::enemies)
        .field("gateKey", &S::gateKey)
        .field("gateDoor", &S::gateDoor)
        .method("CallWinEvent", &S::CallWinEvent)
        .method("WearClothes", &S::WearClothes)
        .method("FightAfterOneSecond", &S::FightAfterOneSecond)
        .method("CleanBehavior", &S::CleanBehavior)
        .method("PaperInteractionBehavior", &S::PaperInteractionBehavior);
}

// The order matters: the references come first because the handle search starts at the character,
// and the handle lists must be full before FindNewPendulumTargetParent() searches them. Clearing
// both lists first keeps a repeated call from adding duplicates.
void SnoozleInteraction::onStart() {
    RefferanceSetter();
    ikComponent.clear();
    ikTargets.clear();
    Transform& handles = ChildPath::at(snoozleCharacter->transform(), CharacterPaths::kRigRoot);
    for (IK_Target* t : handles.gameObject().getComponentsInChildren<IK_Target>()) {
        ikComponent.emplace_back(t);
        ikTargets.emplace_back(&t->gameObject());
    }
    // Remembers the limb set in the scene, because InteractionPartChanger() overwrites
    // effectedCharacterPart and returns to this one when a foot is held.
    effectedPartOnStart = effectedCharacterPart;
    FindNewPendulumTargetParent();
    startInteraction = false;
    interactionCountHolder = 2;  // the hint shows after the second hold, whatever the scene says
    canGrabThrowObject = true;
}

// Takes the first character and the first touch control found in the scene, so a prop works with
// one of each.
void SnoozleInteraction::RefferanceSetter() {
    interactionObject = gameObject().getComponent<InteractionObject>();
    SnoozleCharacter* character = scene().findFirst<SnoozleCharacter>();
    snoozleCharacter = character;
    humanCharacter = character ? &character->gameObject() : nullptr;
    playerController = scene().findFirst<PlayerController>();
    releaseGrab = false;
}

void SnoozleInteraction::onPhysicsStep() {
    // The flag is a one-time request, cleared once served. A heavy obstacle keeps its limb and
    // leaves the request pending. The re-pick comes before the measurement so that the distance
    // below already belongs to the new limb.
    if (interactionPartCanChange && !heavyWeightObstacle) {
        InteractionPartChanger();
        FindNewPendulumTargetParent();
        interactionPartCanChange = false;
    }
    // Signed: a prop at x 5 with the limb handle at x 3 gives 2, and the value turns negative once
    // the handle is past the prop towards higher x.
    distance = transform().position().x - interactedPart->transform().position().x;
    InteractionDistanceCheck();
    tutorialHint();
}

// For a light obstacle during the tutorial, a distance of 0 turns the throw hint on, while -2.5 or
// 1 turns it off. Exactly -2 or 0.5 changes nothing. Other props can only turn it off. The flag
// lives on the character, so props share it and the last one to write it in a step wins.
void SnoozleInteraction::tutorialHint() {
    SnoozleCharacter& ch = *snoozleCharacter;
    if (!ch.playTutorial) return;
    if (lightWeightObstacle) {
        if (distance > -2 && distance < 0.5f && ch.isTutorial) {
            ch.tapToThrow = true;
            return;
        }
        if (distance < -2) {
            ch.tapToThrow = false;
            return;
        }
    }
    if (distance > 0.5f && ch.isTutorial) ch.tapToThrow = false;
}

// For a foot or the hips shoulderEffector is left alone, so it may still refer to the shoulder of
// an earlier hand.
EffectorRef SnoozleInteraction::InteractedIKEffector() {
    FullBodyIK& ik = must(ikModel().gameObject().getComponent<FullBodyIK>(), "FullBodyIK");
    currentIKEffector = ik.ref(effectorOf(effectedCharacterPart));
    if (effectedCharacterPart == EffectedCharacterPart::LeftHand)
        shoulderEffector = ik.ref(EffectorId::LeftShoulder);
    else if (effectedCharacterPart == EffectedCharacterPart::RightHand)
        shoulderEffector = ik.ref(EffectorId::RightShoulder);
    return currentIKEffector;
}

void SnoozleInteraction::InteractionPartChanger() {
    const EffectorRef held = playerController->_ikEffector;
    // Only a clash needs a change: if the player holds a different limb from the one this prop
    // would use, the choice stands. With LeftHand assigned and the left hand held, the right hand
    // takes over.
    if (!held || !(held == InteractedIKEffector())) return;
    switch (held.id) {
        case EffectorId::LeftHand:
            effectedCharacterPart = EffectedCharacterPart::RightHand;
            break;
        case EffectorId::RightHand:
            effectedCharacterPart = EffectedCharacterPart::LeftHand;
            break;
        case EffectorId::LeftFoot:
        case EffectorId::RightFoot:
            // A foot has no free counterpart to swap to here, so the limb from the scene is
            // restored.
            effectedCharacterPart = effectedPartOnStart;
            break;
        default:
            break;
    }
}

// Works in two matches: the handle whose part name equals that of effectedCharacterPart, then the
// puppet body named like that handle's parent. If either match fails, interactedPart keeps its
// former value, and the distance goes on being measured to that handle.
void SnoozleInteraction::FindNewPendulumTargetParent() {
    for (const Ref<GameObject>& target : ikTargets) {
        const IK_Target* handle = target->getComponent<IK_Target>();
        // The string_view makes this compare the text; two plain char pointers would compare
        // addresses.
        if (!handle ||
            std::string_view(partName(handle->effectedPart)) != partName(effectedCharacterPart))
            continue;
        // Cleared for each matching handle, so the puppet's bodies are listed once even if two
        // handles serve the same limb.
        currentRigidBody.clear();
        Transform& bodies = ChildPath::at(puppet().transform(), CharacterPaths::kPuppetBodies);
        for (Rigidbody* rb : bodies.gameObject().getComponentsInChildren<Rigidbody>()) {
            currentRigidBody.emplace_back(rb);
            const Transform* parent = target->transform().parent();
            if (parent && rb->gameObject().name() == parent->gameObject().name())
                interactedPart = target;
        }
    }
}

EffectorId SnoozleInteraction::InteractWithAffectedPart() {
    effector = effectorOf(effectedCharacterPart);
    return effector;
}

Transform& SnoozleInteraction::ikModel() const {
    return ChildPath::at(snoozleCharacter->transform(), CharacterPaths::kRig);
}

// Looked up in the hierarchy on each call, so code that runs later, such as a tween callback,
// should keep its own Ref.
PhysicsPuppet& SnoozleInteraction::puppet() const {
    Transform& holder = ChildPath::at(snoozleCharacter->transform(), CharacterPaths::kPuppet);
    return must(holder.gameObject().getComponent<PhysicsPuppet>(), "PhysicsPuppet");
}

InteractionSystem& SnoozleInteraction::interactionSystem() const {
    return must(ikModel().gameObject().getComponent<InteractionSystem>(), "InteractionSystem");
}

void SnoozleInteraction::setAnimatorSpeed(float speed) const {
    snoozleCharacter->_anim->speed = speed;
}

// The limb this prop uses, whereas gripEffector() is the limb the player holds; after a re-pick
// the two differ. Each call also refreshes currentIKEffector.
Effector& SnoozleInteraction::interactionEffector() {
    return *InteractedIKEffector().operator->();
}

EffectorRef SnoozleInteraction::gripEffector() const {
    return playerController->_ikEffector;
}

void SnoozleInteraction::PuppetAlive() {
    puppet().setState(PuppetState::Alive);
}

// Only the connection is removed; the joint component stays on the anchor and can be connected
// again.
void SnoozleInteraction::FreePendulumJoint() {
    GameObject& anchor = playerController->pendulumTarget->gameObject();
    must(anchor.getComponent<FixedJoint>(), "FixedJoint").setConnectedBody(nullptr);
}

// Every bind starts here, so this is where the prop takes control and may keep the progress
// made so far (forward is towards lower path distances).
void SnoozleInteraction::StartIKInteraction(InteractionObject* object) {
    InteractionObject& target = object ? *object : *interactionObject;
    interactionSystem().startInteraction(InteractWithAffectedPart(), target, interrupt);
    // Lower distances are further on, so the minimum never moves the check point back: with a
    // check point of 40, standing at 35 makes it 35, while standing at 45 leaves 40.
    if (placesCheckPoint)
        snoozleCharacter->checkPoint =
            std::min(snoozleCharacter->checkPoint, snoozleCharacter->_distanceTravelled);
}

void SnoozleInteraction::FreezeAnimation() {
    setAnimatorSpeed(0);
}

void SnoozleInteraction::SetEffectorTarget(Transform* t) {
    interactionEffector().target = t;
}

void SnoozleInteraction::SetGripWeight(float w) {
    gripEffector()->positionWeight = w;
}

void SnoozleInteraction::animate(float from, float to, float seconds,
                                 std::function<void(float)> onValue, std::function<void()> onDone) {
    Tween t = tween::virtualFloat(from, to, seconds, std::move(onValue)).setTarget(*this);
    // An empty std::function throws when called, so a missing onDone is not attached at all.
    if (onDone) t.onComplete(std::move(onDone));
}

// The weights grow by lerpTimer, which itself grows, so the blend starts gently and speeds up. If
// lerpTimer gains 0.01 a call and all start at zero, the effector weight goes 0.01, 0.03, 0.06 and
// passes 0.95 on the fourteenth call.
void SnoozleInteraction::InteractionStarter() {
    if (lerpTimer < 1) lerpTimer += lerpIndex * kFixed * 2.5f;
    const float step = std::clamp(lerpTimer, 0.0f, 1.0f);
    Effector& e = interactionEffector();
    e.positionWeight += step;
    puppet().pinWeight += step;
    // startInteraction lets the 0.2 s fade of the puppet's mapping weight begin once; without it
    // every call would start another fade.
    if (!startInteraction) {
        Ref<PhysicsPuppet> p(&puppet());
        animate(1, 0, 0.2f, [p](float v) { p->mappingWeight = v; });
        startInteraction = true;
    }
    // Just under 1 counts as fully blended, and clearing canInteract marks the blend-in as
    // finished.
    if (e.positionWeight >= 0.95f) canInteract = false;
}

void SnoozleInteraction::InteractionStopper() {
    if (lerpTimer < 1) lerpTimer += lerpIndex * kFixed;
    const EffectorRef e = InteractedIKEffector();
    animate(1, 0, 1, [e](float v) { e->positionWeight = v; });
    playerController->canGrab = false;
    PhysicsPuppet& p = puppet();
    p.pinWeight = 1;
    p.setState(PuppetState::Alive);
    e->target = &interactionObject->transform();
    // stopInteract stays as it is until the weight has almost reached zero. Resetting the ramp
    // here makes the next InteractionStarter() begin from a gentle step again.
    if (e->positionWeight <= 0.01f) {
        stopInteract = false;
        lerpIndex = 0.1f;
        lerpTimer = 0;
    }
}

// Has to run while effectedCharacterPart still names the bound limb; after a re-pick it would stop
// the interaction of another limb. The effector's position weight and target are not touched here.
void SnoozleInteraction::ReleaseBehavior() {
    interactionSystem().stopInteraction(InteractWithAffectedPart());
    Effector& e = interactionEffector();
    e.rotationWeight = 0;
    e.maintainRelativePositionWeight = 0;
    if (playerController->characterOnGround) playerController->characterOnGround = false;
    releaseGrab = false;
    timer1 = 0;
}

void SnoozleInteraction::ReleaseAllEffectors() {
    FullBodyIK& ik = must(ikModel().gameObject().getComponent<FullBodyIK>(), "FullBodyIK");
    const EffectorRef limbs[] = {ik.ref(EffectorId::LeftHand), ik.ref(EffectorId::RightHand),
                                 ik.ref(EffectorId::RightFoot), ik.ref(EffectorId::LeftFoot),
                                 ik.ref(EffectorId::Body)};
    Ref<PlayerController> pc = playerController;
    // The tween serves purely as a one-second timer, hence the empty value callback.
    // ikTargetObject is read when it ends, so the limbs get the target current at that moment.
    animate(
        1, 0, 1, [](float) {},
        [pc, limbs] {
            for (const EffectorRef& e : limbs)
                e->target = pc->ikTargetObject;
        });
}

// Despite the name, this leaves _followPath alone and resets only the interaction flag and the
// animation multiplier.
Routine SnoozleInteraction::WaitAndFollowPath(SnoozleInteraction* self) {
    co_await WaitSeconds{0.65f};
    self->snoozleCharacter->isInteract = false;
    self->snoozleCharacter->_anim->setFloat(AnimatorParams::kAnimMultiplier, 1);
}

Routine SnoozleInteraction::CameraShakeController(SnoozleInteraction* self, float duration) {
    Feedback::get().FailureVibration();
    co_await WaitSeconds{duration};
    Camera& cam = must(Camera::main(), "main Camera");
    // An active brain drives the camera itself, so it is switched off before the rotation is
    // tweened by hand.
    must(cam.gameObject().getComponent<CameraBrain>(), "CameraBrain").setEnabled(false);
    Ref<Transform> t(&cam.transform());
    // Both turns are relative, -20 and then +20 degrees, so the camera ends where it began.
    // Together they take 0.55 s, which fits in the 1 s before the routine started below gives
    // control back to the brain.
    tween::localRotateTo(*t, Vec3(-20, 0, 0), 0.1f).setRelative().onComplete([t] {
        if (t) tween::localRotateTo(*t, Vec3(20, 0, 0), 0.45f).setRelative();
    });
    self->startRoutine(CameraTurnNormalState(self, 1));
}

Routine SnoozleInteraction::CameraTurnNormalState(SnoozleInteraction*, float duration) {
    co_await WaitSeconds{duration};
    // Looked up after the wait, so this acts on whichever camera is the main one by then.
    Camera& cam = must(Camera::main(), "main Camera");
    must(cam.gameObject().getComponent<CameraBrain>(), "CameraBrain").setEnabled(true);
    must(cam.gameObject().getComponent<CameraShaker>(), "CameraShaker").setEnabled(false);
}

// The end view is triggered after 1 s and the game view after 3 s in total. keyShowed is set while
// the end view is up, and _followPath comes last so the character is not released before the
// return to the game view is triggered.
Routine SnoozleInteraction::CameraTurnNormalState(SnoozleInteraction* self) {
    co_await WaitSeconds{1};
    StateDrivenCamera* rig = self->scene().findFirst<StateDrivenCamera>();
    must(rig, "StateDrivenCamera").trigger("EndGameCamera_AnimationTrigger");
    self->keyShowed = true;
    co_await WaitSeconds{2};
    rig = self->scene().findFirst<StateDrivenCamera>();
    must(rig, "StateDrivenCamera").trigger("OnGameCamera_AnimationTrigger");
    self->snoozleCharacter->_followPath = true;
}

// Zero means that no reveal was ever started. A finished routine leaves its id behind, so the id
// alone is not proof that it still runs.
bool SnoozleInteraction::keyRevealRunning() const {
    return keyReveal_ != 0 && isRoutineRunning(keyReveal_);
}

void SnoozleInteraction::CallWinEvent() {
    EventManager::WinEvent();
}

// The interaction kinds below are this class's own later work (docs/seams.md): each posts its
// name, so a run shows it was reached and that nothing happened.
void SnoozleInteraction::FightInteractionHappen() {
    EventTrace::post("SnoozleInteraction.FightInteractionHappen");
}

void SnoozleInteraction::EatAndWearInteraction() {
    EventTrace::post("SnoozleInteraction.EatAndWearInteraction");
}

void SnoozleInteraction::PendulumPickUp() {
    EventTrace::post("SnoozleInteraction.PendulumPickUp");
}

void SnoozleInteraction::EnterDodgeInteraction() {
    EventTrace::post("SnoozleInteraction.EnterDodgeInteraction");
}

void SnoozleInteraction::EnemyPassOut() {
    EventTrace::post("SnoozleInteraction.EnemyPassOut");
}

// This method and the three after it are also registered by name in describe(), so renaming one
// means checking the strings there and the scenes that call it.
void SnoozleInteraction::WearClothes() {
    EventTrace::post("SnoozleInteraction.WearClothes");
}

void SnoozleInteraction::FightAfterOneSecond() {
    EventTrace::post("SnoozleInteraction.FightAfterOneSecond");
}

void SnoozleInteraction::CleanBehavior() {
    EventTrace::post("SnoozleInteraction.CleanBehavior");
}

void SnoozleInteraction::PaperInteractionBehavior() {
    EventTrace::post("SnoozleInteraction.PaperInteractionBehavior");
}

}  // namespace snoozle
