/*
 * Turns touches into grabs, and a grab into the movement of a finger target that an IK effector
 * pulls a limb towards. After a frame, InputController lets DetectHoldingPart cast a new press
 * into the scene, lets ControlledPosition and then IkTargetInRange work on a hold, and ends a
 * touch in fingerUp. The control modes and PendulumSwing are made on the spot and work on this
 * object's fields, so _hasDetected, canHold, ikTarget and ikTargetObject are state shared with
 * them. onStart must have found the SnoozleCharacter before a frame step runs, since the steps use
 * it directly.
 */
#include "character/PlayerController.hpp"

#include <algorithm>

#include "character/CharacterPaths.hpp"
#include "character/DepthTransportControl.hpp"
#include "character/FingerLimits.hpp"
#include "character/IK_Target.hpp"
#include "character/MaskLevel.hpp"
#include "character/NormalControl.hpp"
#include "character/PathBehavior.hpp"
#include "character/PendulumSwing.hpp"
#include "character/PoseControl.hpp"
#include "character/SnoozleCharacter.hpp"
#include "character/SwingControl.hpp"
#include "character/VerticalTransportControl.hpp"
#include "character/WeightTween.hpp"
#include "core/AnimatorParams.hpp"
#include "core/ChildPath.hpp"
#include "core/EventManager.hpp"
#include "core/Tags.hpp"
#include "core/ports/Feedback.hpp"
#include "core/ports/LevelInterface.hpp"
#include "interaction/HumanInteractStates.hpp"
#include "interaction/InteractionLinks.hpp"
#include "interaction/SnoozleInteraction.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/FixedJoint.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Outline.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/rig/PhysicsPuppet.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UISystem.hpp"

namespace snoozle {
namespace {

// The onboarding hint of the game canvas, when the canvas exists.
Transform* onboardingHint() {
    return ChildPath::find(LevelInterface::get().GameCanvas(), CharacterPaths::kOnboardingHint);
}

}  // namespace

SNOOZLE_REGISTER(PlayerController);

// The quoted names are the link to code and data that refer to members by string;
// invoke("CallGuiltyBehavior", 1) in CollectEvidence is one such use. Renaming a string here means
// changing its users too.
void PlayerController::describe(TypeBuilder<PlayerController>& b) {
    b.enumNames<MovementType>(
         {"Normal", "UpAndDown", "ZMovement", "OnlyZMovement", "EveryMovement"})
        .field("movementType", &PlayerController::movementType)
        .field("poseLevel", &PlayerController::poseLevel)
        .field("pendulumLevel", &PlayerController::pendulumLevel)
        .field("pathYTransportLevel", &PlayerController::pathYTransportLevel)
        .field("pathZTransportLevel", &PlayerController::pathZTransportLevel)
        .field("useHandCursor", &PlayerController::useHandCursor)
        .field("layerMask", &PlayerController::layerMask)
        .field("objectLayerMask", &PlayerController::objectLayerMask)
        .field("specialEventMask", &PlayerController::specialEventMask)
        .field("evidenceMask", &PlayerController::evidenceMask)
        .field("guiltyMask", &PlayerController::guiltyMask)
        .field("ikTargetObject", &PlayerController::ikTargetObject)
        .field("rangeObject", &PlayerController::rangeObject)
        .field("pendulumTarget", &PlayerController::pendulumTarget)
        .field("cuffTarget", &PlayerController::cuffTarget)
        .field("posingObject", &PlayerController::posingObject)
        .field("ikController", &PlayerController::ikController)
        .field("fightingObject", &PlayerController::fightingObject)
        .field("evidences", &PlayerController::evidences)
        .field("levelColliders", &PlayerController::levelColliders)
        .field("snoozleInteractions", &PlayerController::snoozleInteractions)
        .field("danceIKTargets", &PlayerController::danceIKTargets)
        .field("mouthBlendShape", &PlayerController::mouthBlendShape)
        .field("pendulumOffset", &PlayerController::pendulumOffset)
        .field("oppositeWayRestricter", &PlayerController::oppositeWayRestricter)
        .field("lerpIndex", &PlayerController::lerpIndex)
        .field("firstLerpIndex", &PlayerController::firstLerpIndex)
        .field("secondLerpIndex", &PlayerController::secondLerpIndex)
        .field("heightPath", &PlayerController::heightPath)
        .field("lowerPath", &PlayerController::lowerPath)
        .field("xRestrictionPoint", &PlayerController::xRestrictionPoint)
        .field("xRestrictionPoint2", &PlayerController::xRestrictionPoint2)
        .field("yRestrictionPoint", &PlayerController::yRestrictionPoint)
        .field("restrictionObject", &PlayerController::restrictionObject)
        .field("xRestrictionValue", &PlayerController::xRestrictionValue)
        .field("yRestrictionValue", &PlayerController::yRestrictionValue)
        .field("zMovementOpen", &PlayerController::zMovementOpen)
        .field("gunCannotRestrict", &PlayerController::gunCannotRestrict)
        .field("gravityGun", &PlayerController::gravityGun)
        .field("gripDropClip", &PlayerController::gripDropClip)
        .method("ResetIKEffector", &PlayerController::ResetIKEffector)
        .method("LoseBehavior", &PlayerController::LoseBehavior)
        .method("CharacterRecover", &PlayerController::CharacterRecover)
        .method("CallGuiltyBehavior", &PlayerController::CallGuiltyBehavior)
        .method("LockGrabbedJoint", &PlayerController::LockGrabbedJoint)
        .method("LimitedGrabbedJoint", &PlayerController::LimitedGrabbedJoint)
        .method("ReleasePose", &PlayerController::ReleasePose);
}

// ---------------------------------------------------------------------------------------------
// Set-up and the frame step

void PlayerController::onStart() {
    camera = Camera::main();
    snoozleCharacter = scene().findFirst<SnoozleCharacter>();
    subscriptions_.add<&PlayerController::LoseBehavior>(EventManager::OnLose, this);
    // Armed here and again in ResetIKEffector, so the first interaction step of a hold records
    // where the finger started.
    enterOnce = true;
    SnoozleCharacter& ch = *snoozleCharacter;
    startPos = ch.transform().position();
    if (cuffTarget) firstCuffPos = cuffTarget->localPosition();
    if (poseLevel)
        posingObjectsParent =
            &scene().createObject("PosingObjectsParent", &ch.transform()).transform();
    // In swing levels the path's own link replaces the heightPath set in the scene, even if that
    // link is empty.
    if (pendulumLevel && ch.levelPath)
        if (auto* pb = ch.levelPath->gameObject().getComponent<PathBehavior>())
            heightPath = pb->nextRestrictionPath;
    if (useHandCursor) startCursor();
    // Comes last because the choice reads the character's tool flags. The mode is then kept and is
    // chosen again in endVerticalTransport.
    controlMode = chooseControlMode();
}

// Tutorial levels: the hand cursor replaces the onboarding hand.
void PlayerController::startCursor() {
    if (Transform* canvas = LevelInterface::get().GameCanvas()) {
        handCursor = &ChildPath::at(*canvas, CharacterPaths::kHandCursor);
        handCursor->gameObject().setActive(true);
        ChildPath::at(*canvas, CharacterPaths::kOnboardingHintHand).setLocalScale(Vec3(0.0f));
    }
    // Set even without a canvas, so the level counts as a tutorial when there is no cursor to
    // show.
    snoozleCharacter->isTutorial = true;
}

void PlayerController::onDisable() {
    subscriptions_.dropAll();
}

void PlayerController::onAfterFrame() {
    // Input goes first, so a grip gained or lost this frame already counts when the character and
    // the environment move.
    InputController();
    CharacterForwardMovement();
}

void PlayerController::InputController() {
    // Runs before the UI check, so the cursor keeps following the pointer while a button holds the
    // press.
    cursorStep();
    // A press a button took (the gear, the store) is the button's: no grab, no hold, no let-go.
    if (const UISystem* ui = UISystem::current(); ui && ui->pressTakenByUi()) return;
    const Pointer& p = InputSystem::current().pointer();
    // A new press is detected and then, in the same frame, also handled as a hold below. With
    // canHold off both are skipped, but a lift still reaches fingerUp.
    if (p.wentDown() && canHold) {
        _firstClick = Vec3(p.position(), 0);
        DetectHoldingPart();
        if (_hasDetected) grabbedThisTouch();
    }
    if (p.isDown() && canHold) {
        if (_hasDetected) {
            // The order matters: the first call moves the finger target and the second checks its
            // new position against the ranges.
            ControlledPosition();
            IkTargetInRange();
            SnoozleCharacter& ch = *snoozleCharacter;
            if (pathYTransportLevel && ch._anim)
                ch._anim->setFloat(AnimatorParams::kAnimationSpeed, 1);
        }
        if (handCursor) handCursor->setPosition(Vec3(p.position(), 0));
        _lastClick = Vec3(p.position(), 0);
    }
    if (p.wentUp()) fingerUp();
}

// Finger down held something: a sleeper wakes to be held, then the grab point is taken.
void PlayerController::grabbedThisTouch() {
    SnoozleCharacter& ch = *snoozleCharacter;
    if (ch.isSleep) {
        if (ch._anim) ch._anim->setTrigger(ch.animTriggerObjectName);
        if (Transform* prop = ChildPath::find(ch.transform(), CharacterPaths::kSleepProp))
            prop->gameObject().setActive(false);
        if (ch.specialEventLevels == SpecialEventLevels::Agent) AgentGunDetect();
    }
    // Needs the finger target already placed on the handle, which detection has done, because the
    // offset is measured from it.
    InitializeDetectionPosition();
    if (ch.isTutorial) showCursorHand(1);
    pendulumOutValue = heldPosition().y;
}

void PlayerController::fingerUp() {
    SnoozleCharacter& ch = *snoozleCharacter;
    showCursorHand(0);
    // Tools and poses stay held when the finger lifts: the next touch detects afresh.
    const bool keepsHold = ch.broomLevel || ch.swordLevel || poseLevel ||
                           ch.specialEventLevels == SpecialEventLevels::Agent;
    // A kept hold leaves _hasDetected on without a finger; DetectHoldingPart clears it at the next
    // press.
    if (_hasDetected && !keepsHold) {
        Feedback::get().PlayOneShot("letGo");
        ResetIKEffector();
        if (ch.isSleep) {
            if (ch._anim) ch._anim->setTrigger(ch.specialAnimTrigger);
            if (Transform* prop = ChildPath::find(ch.transform(), CharacterPaths::kSleepProp))
                prop->gameObject().setActive(true);
        }
        if (pathYTransportLevel && ch._anim) ch._anim->setFloat(AnimatorParams::kAnimationSpeed, 0);
    }
    // Also runs when nothing was held, so a plain tap sets the path speed back to 1 outside
    // cinematics and pose levels.
    if (!ch.playCinematic && canHold && !poseLevel) ch.pathSpeed = 1;
}

void PlayerController::cursorStep() {
    const SnoozleCharacter& ch = *snoozleCharacter;
    if (_hasDetected && !ch.isTutorial)
        if (Transform* hint = onboardingHint()) hint->gameObject().setActive(false);
    if (!handCursor) return;
    // The cursor has three states: with nothing held it sits at the pointer, with a hold in a
    // tutorial it rides on the limb, and with a hold after isTutorial has been cleared it is
    // hidden.
    if (!_hasDetected) {
        handCursor->setPosition(Vec3(InputSystem::current().pointer().position(), 0));
        return;
    }
    if (!ch.isTutorial) {
        handCursor->gameObject().setActive(false);
        return;
    }
    showCursorHand(1);
    // During a swing the limp body leads and the handle does not, so the cursor follows the
    // grabbed body itself.
    const Vec3 at = canPendulum && lastGrabbedRigidBody
                        ? lastGrabbedRigidBody->transform().position()
                        : heldPosition();
    if (camera) handCursor->setPosition(Vec3(Vec2(camera->worldToScreenPoint(at)), 0));
}

void PlayerController::showCursorHand(int which) {
    if (handCursor) showCursorHandOn(*handCursor, which);
}

void PlayerController::showCursorHandOn(Transform& cursor, int which) {
    // Shows one of the first three children and hides the other two: 0 is the open hand, 1 is used
    // while holding and 2 after a tap that hit something. A cursor with fewer children is
    // accepted.
    for (int i = 0; i < 3 && i < cursor.childCount(); ++i)
        cursor.child(i).gameObject().setActive(i == which);
}

// ---------------------------------------------------------------------------------------------
// Detection

void PlayerController::DetectHoldingPart() {
    // Cleared before the camera test, so a press without a camera leaves nothing held.
    _hasDetected = false;
    if (!camera) return;
    const math::Ray ray = camera->screenPointToRay(InputSystem::current().pointer().position());
    auto cast = [&](uint32_t mask) {
        return Physics::raycast(ray.origin, ray.direction, kRayLength, mask);
    };
    // Every cast is made, whatever the earlier ones hit.
    if (auto hit = cast(objectLayerMask.bits)) castObjects(*hit);
    if (auto hit = cast(Physics::kAllLayers)) castAllLayers(*hit);
    if (auto hit = cast(specialEventMask.bits)) castTool(*hit);
    // Takes all hits along the ray and not just the nearest, because handles can hide one another.
    castLimbs(Physics::raycastAll(ray.origin, ray.direction, kRayLength, layerMask.bits), ray);
    if (auto hit = cast(evidenceMask.bits)) castEvidence(*hit);
    if (auto hit = cast(guiltyMask.bits))
        if (auto* mask = hit->gameObject->getComponent<MaskLevel>()) MaskBehavior(*mask);
}

void PlayerController::castObjects(const RaycastHit& hit) {
    GameObject& go = *hit.gameObject;
    // A throw needs the tag, the character's speed2 and the object's consent. The vibration below
    // comes for whatever the object mask hit, thrown or not.
    if (go.compareTag(Tags::kThrowObject) && snoozleCharacter->speed2 &&
        InteractionLinks::throwAllowed(go))
        throwObject(go);
    else if (go.compareTag(Tags::kForceToObstacle))
        pushObstacle(go);
    Feedback::get().SoftVibration();
}

// A tap throws a grabbable object away before the character reaches it.
void PlayerController::throwObject(GameObject& go) {
    const Transform& t = go.transform();
    if (auto* rb = go.getComponent<Rigidbody>()) {
        // The body is made dynamic first, since a kinematic body does not respond to forces. The
        // push goes backwards along the object's forward axis and slightly up, with a spin.
        rb->setKinematic(false);
        rb->addForce(t.up() * 150.0f - t.forward() * 600.0f);
        rb->addTorque(t.up() * 30.0f, ForceMode::VelocityChange);
    }
    if (auto* outline = go.getComponent<Outline>()) outline->setEnabled(false);
    Feedback::get().PlayOneShot("throw");
    // With its links disabled and its tag replaced, the object fails the test in castObjects and a
    // second tap cannot throw it again.
    InteractionLinks::disable(go);
    go.setTag("Untagged");
}

// A tap knocks an obstacle over; one with pieces shatters. The knock lands as high above the
// body's centre of mass as that stands above the body's base (its origin): pushed at the centre
// a tall thing slid away upright, into the sleeper and the view.
void PlayerController::pushObstacle(GameObject& go) {
    Transform& t = go.transform();
    if (auto* rb = go.getComponent<Rigidbody>()) {
        rb->setKinematic(false);
        const Vec3 centre = rb->worldCenterOfMass();
        // Mirrors the origin through the centre of mass: with the origin at y 0 and the centre at
        // 0.8, the push lands at 1.6, which gives it a lever to tip the body.
        rb->addForceAtPosition(t.forward() * -600.0f, centre * 2.0f - t.position());
    }
    InteractionLinks::disableObstacle(go);
    Feedback::get().PlayOneShot("hit");
    snoozleCharacter->tapToThrow = false;
    // Expects a second child that itself has a first child. If that inner child is empty the
    // obstacle stays whole and its collider turns solid; otherwise the pieces are released after
    // 0.4 s.
    Transform& pieces = t.child(1);
    if (pieces.child(0).childCount() == 0) {
        if (auto* col = go.getComponent<Collider>()) col->setTrigger(false);
    } else {
        startRoutine(ShatterInteractionObject(this, Ref<Transform>(pieces), 0.4f, 3, 400));
    }
    showCursorHand(2);
}

void PlayerController::castAllLayers(const RaycastHit& hit) {
    GameObject& go = *hit.gameObject;
    if (go.compareTag(Tags::kPlant)) {
        if (auto* rb = go.getComponent<Rigidbody>()) rb->setKinematic(false);
        HidePlantOnboarding(go);
        showCursorHand(2);
        Feedback::get().SoftVibration();
    } else if (go.compareTag(Tags::kCuff)) {
        // The cuff is held without an IK handle: the finger target jumps to the cuff, and
        // NormalControl then pulls the cuff after the target as long as isCuffed is set.
        isCuffed = true;
        _hasDetected = true;
        if (cuffTarget) ikTargetObject->setPosition(cuffTarget->position());
        Feedback::get().SoftVibration();
    } else if (go.compareTag(Tags::kHeavyObstacle)) {
        tapHeavyObstacle(go);
    }
}

// A heavy obstacle wobbles; one with pieces shakes and falls apart.
void PlayerController::tapHeavyObstacle(GameObject& go) {
    Transform& t = go.transform();
    Ref<Collider> col = go.getComponent<Collider>();
    // Off during the 0.2 s wobble, so further taps do not hit the obstacle and start a second
    // wobble from a shifted position.
    if (col) col->setEnabled(false);
    const Vec3 at = t.position();
    Sequence wobble = tween::sequence();
    wobble.append(tween::moveZTo(t, at.z - 0.1f, 0.1f))
        .append(tween::moveZTo(t, at.z, 0.1f))
        .appendCallback([col] {
            if (col) col->setEnabled(true);
        });
    showCursorHand(2);
    if (t.childCount() > 0) {
        // May be empty when the first child has no children; both callbacks below test it, which
        // also covers pieces destroyed in the meantime.
        Ref<Transform> piecesRoot = t.child(0).childOrNull(0);
        tween::localMoveXTo(t.child(0), t.child(0).localPosition().x + 0.05f, 0.1f)
            .setLoops(8, LoopType::Yoyo)
            .onComplete([piecesRoot] {
                if (!piecesRoot) return;
                for (Rigidbody* rb : piecesRoot->gameObject().getComponentsInChildren<Rigidbody>())
                    rb->setKinematic(false);
            });
        // An empty tween used as a timer: 1.5 s after the tap, and so about 0.7 s after the pieces
        // come loose, they move to the default layer. Its target ties it to the obstacle.
        tween::virtualFloat(0, 1, 1.5f, [](float) {}).setTarget(go).onComplete([piecesRoot] {
            if (!piecesRoot) return;
            for (int i = 0; i < piecesRoot->childCount(); ++i)
                piecesRoot->child(i).gameObject().setLayer(Layers::kDefault);
        });
    }
    Feedback::get().WarningVibration();
    Feedback::get().PlayOneShot("hit");
}

void PlayerController::castTool(const RaycastHit& hit) {
    SnoozleCharacter& ch = *snoozleCharacter;
    // Stops the character's running sequence before the target is placed on the tool.
    ch.sequence.kill();
    ikTargetObject->setPosition(hit.transform().position());
    // Start values for the tool control: where the target stood and where the finger was, so later
    // movement can be measured from the grab.
    initialIkTargetYPos = ikTargetObject->position().y;
    initialIkTargetXPos = ikTargetObject->position().x;
    _firstMousePos = fingerWorld(0);
    _hasDetected = true;
    if (ch.broomLevel) broomObject = hit.gameObject;
    if (ch.swordLevel) swordObject = hit.gameObject;
    if (ch.gunLevel) gunObject = hit.gameObject;
    Feedback::get().SoftVibration();
    Feedback::get().PlayOneShot("grab");
}

// How far the ray passes from the centre of the collider it hit, as the physics world holds it
// (where the handle was drawn; the bones already hold the next animated pose): for a sphere the
// hit's normal gives it, r |n x d|; another shape is measured from its object's position.
static float rayOffset(const RaycastHit& hit, const math::Ray& ray) {
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(hit.collider.get())) {
        const Vec3 s = hit.transform().lossyScale();
        // Uses the largest axis scale, so a radius of 0.5 under a scale of (1, 2, 1) counts as 1.
        const float r = sphere->radius() * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        // The normal and the ray are unit vectors, so the cross product is the sine of the angle
        // between them. A sphere of radius 0.1 hit at 30 degrees gives 0.05, and a hit straight at
        // the centre gives 0.
        return r * glm::length(glm::cross(hit.normal, ray.direction));
    }
    const Vec3 toCentre = hit.transform().position() - ray.origin;
    // Removes the part along the ray and measures what is left: with toCentre (3, 4, 0) and a ray
    // along x, the offset is 4. The direction must have length 1.
    return glm::length(toCentre - ray.direction * glm::dot(toCentre, ray.direction));
}

// Handles overlap on the screen (a near hand's sphere lies in front of the far one along the
// ray), so of every handle the press passes through, the one whose centre lies nearest the
// ray is taken: each limb can be taken where it shows.
void PlayerController::castLimbs(const std::vector<RaycastHit>& hits, const math::Ray& ray) {
    if (hits.empty()) return;
    // Reported for any hit on the limb layers, even if no handle is found on it below.
    LevelInterface::get().FirstGrab();
    IK_Target* best = nullptr;
    float bestOff = 0;
    for (const RaycastHit& hit : hits) {
        // The collider sits on a child of the object that carries the IK_Target; a hit on anything
        // else is passed over.
        Transform* parent = hit.transform().parent();
        IK_Target* handle = parent ? parent->gameObject().getComponent<IK_Target>() : nullptr;
        if (!handle) continue;
        const float off = rayOffset(hit, ray);
        // The strict comparison keeps the earlier hit when two handles are equally far from the
        // ray.
        if (!best || off < bestOff) {
            best = handle;
            bestOff = off;
        }
    }
    if (best) grab(*best);
}

void PlayerController::castEvidence(const RaycastHit& hit) {
    if (hit.gameObject->compareTag(Tags::kPaper))
        EvidencePaperBehavior(*hit.gameObject);
    else
        EvidenceCollectibleBehavior(*hit.gameObject);
}

void PlayerController::grab(IK_Target& handle) {
    SnoozleCharacter& ch = *snoozleCharacter;
    _hasDetected = true;
    ikTarget = &handle;
    horizontalRange = handle.horizontalRange;
    verticalRange = handle.verticalRange;
    // Done before the effector is bound, so the full pull starts from where the limb is and does
    // not snap it to an old target.
    ikTargetObject->setPosition(handle.transform().position());
    // A fade from the last release may still be running and would draw the effector's weight back
    // to zero under the new grab.
    sequence.kill();
    FullBodyIK* rig = ikController.get();
    if (poseLevel) {
        // Counted in family-photo levels alone, thanks to the order of the test. The first three
        // grabs pass silently, and from the fourth on each one is reported with its number.
        if (ch.specialEventLevels == SpecialEventLevels::FamilyPhoto && ++ikHitIndex >= 4)
            LevelInterface::get().FamilyPhotoGrab(ikHitIndex);
        // In a pose level each handle names its own rig; if it names none, the effector held
        // before stays in use.
        rig = handle.relatedIK.get();
    }
    chooseEffector(handle, rig);
    bindEffector();
    Feedback::get().SoftVibration();
    Feedback::get().PlayOneShot("grab");
    hangOnHandle(handle);
    // Must run before lockStunnedGrab, which joints and locks the body that this call finds.
    collectPuppetBodies(handle);
    InteractionLinks::allowPartChange(snoozleInteractions);
    if (ch.isStunned) lockStunnedGrab();
}

// The effector the handle names; None keeps the one held before.
void PlayerController::chooseEffector(const IK_Target& handle, FullBodyIK* rig) {
    if (!rig) return;
    switch (handle.effectedPart) {
        case EffectedParts::RightHand:
            _ikEffector = rig->ref(EffectorId::RightHand);
            break;
        case EffectedParts::LeftHand:
            _ikEffector = rig->ref(EffectorId::LeftHand);
            break;
        case EffectedParts::Hips:
            _ikEffector = rig->ref(EffectorId::Body);
            break;
        case EffectedParts::RightFoot:
            _ikEffector = rig->ref(EffectorId::RightFoot);
            break;
        case EffectedParts::LeftFoot:
            _ikEffector = rig->ref(EffectorId::LeftFoot);
            break;
        case EffectedParts::None:
            break;
    }
}

// Full pull towards the finger target, or towards a new pose clone in pose levels.
void PlayerController::bindEffector() {
    if (!_ikEffector) return;
    // An interaction still using this effector gives it up before the weight is raised for the
    // finger.
    InteractionLinks::releaseIfUsing(snoozleInteraction.get(), _ikEffector.id);
    _ikEffector->positionWeight = 1;
    if (!poseLevel || !posingObject) {
        _ikEffector->target = ikTargetObject;
        return;
    }
    // Every grab in a pose level gets a fresh clone as its target, so a limb posed earlier keeps
    // its own clone and stays put. ControlledPosition moves the newest one.
    poseObj = &scene()
                   .instantiate(*posingObject, ikTargetObject->position(), math::identity(),
                                posingObjectsParent.get())
                   .transform();
    _ikEffector->target = poseObj;
}

// The swing anchor rides on the handle until a swing starts.
void PlayerController::hangOnHandle(IK_Target& handle) {
    if (pendulumTarget) {
        pendulumTarget->setParent(&handle.transform(), false);
        pendulumTarget->setLocalPosition(Vec3(0.0f));
    }
    // Arms the swing: PendulumSwing::step needs this flag before it lets a raised limb start one.
    characterOnAir = true;
    interactionPartCanChange = true;
    if (canFight && snoozleInteraction) snoozleInteraction->FightInteractionHappen();
}

// A stunned character is picked up by the grabbed body, stiff above it.
void PlayerController::lockStunnedGrab() {
    SnoozleCharacter& ch = *snoozleCharacter;
    if (ch._anim) ch._anim->setTrigger(ch.animTriggerObjectName);
    // The anchor rides on the handle at this point, so joining the grabbed body to it makes the
    // body follow the hold.
    if (pendulumTarget)
        if (auto* fj = pendulumTarget->gameObject().getComponent<FixedJoint>())
            fj->setConnectedBody(lastGrabbedRigidBody.get());
    Rigidbody* parent = parentBody(lastGrabbedRigidBody.get());
    // Stiffens the two bodies above the grabbed one. LimitedGrabbedJoint loosens both again, along
    // with the grabbed body.
    setJointXY(parent, int(JointMotion::Locked));
    setJointXY(parentBody(parent), int(JointMotion::Locked));
    // Cleared so that the next grab is an ordinary one.
    ch.isStunned = false;
}

void PlayerController::collectPuppetBodies(IK_Target& handle) {
    SnoozleCharacter& ch = *snoozleCharacter;
    // Rebuilt at each grab, while puppetRigidBodies below keeps growing without duplicates;
    // limitBodies walks that longer list.
    currentRigidBody.clear();
    if (!ch.puppet || ch.puppet->transform().childCount() == 0) return;
    Transform* bone = handle.transform().parent();
    for (Rigidbody* rb :
         ch.puppet->transform().child(0).gameObject().getComponentsInChildren<Rigidbody>()) {
        currentRigidBody.emplace_back(rb);
        // Handle and physics body are matched by the name of the bone above the handle, so the two
        // skeletons must use the same names. Without a match the body of the previous grab stays
        // recorded.
        if (bone && rb->gameObject().name() == bone->gameObject().name()) {
            lastGrabbedRigidBody = rb;
            currentRigidBodyTransform = &rb->transform();
        }
        Ref<GameObject> body(&rb->gameObject());
        if (std::find(puppetRigidBodies.begin(), puppetRigidBodies.end(), body) ==
            puppetRigidBodies.end())
            puppetRigidBodies.push_back(body);
    }
}

void PlayerController::InitializeDetectionPosition() {
    const Vec2 finger = InputSystem::current().pointer().position();
    _mousePosition = Vec3(finger, 0);
    firstMousePosition = Vec3(finger, 0);
    const Vec3 w = fingerWorld(0);
    const Vec3 target = ikTargetObject->position();
    // Takes the target's z, so the offset lies in x and y alone: a finger at x 1.0 and a target at
    // 1.2 give an offset of 0.2.
    controlledPosition = Vec3(w.x, w.y, target.z);
    inputOffset = target - controlledPosition;
    if (!rangeObject) return;
    // Adds up to the target's position at the moment of the grab. This mark is what
    // IkTargetInRange later compares the moving target with.
    rangeObject->setPosition(controlledPosition + inputOffset);
    if (ikTarget) rangeObject->setParent(&ikTarget->transform().root());
}

// ---------------------------------------------------------------------------------------------
// Release and loss

void PlayerController::fadeEffector(float seconds) {
    // A copy, so the fade keeps working on this effector after a new grab has picked another one.
    EffectorRef e = _ikEffector;
    sequence.kill();
    if (!e) return;
    // A limb carried far goes home over longer, at a pace the ragdoll that follows it keeps.
    const float fade = e.ik->releaseSeconds(e.id, seconds);
    sequence = tween::sequence();
    sequence
        .append(tweenWeight(
            *this, [e] { return e ? e->positionWeight : 0.0f; },
            [e](float w) {
                if (e) e->positionWeight = w;
            },
            e->positionWeight, 0.0f, fade, Ease::Linear))
        .appendCallback([e] {
            // Ends the fade on exactly zero.
            if (e) e->positionWeight = 0;
        });
    sequence.play();
}

void PlayerController::ResetIKEffector() {
    SnoozleCharacter& ch = *snoozleCharacter;
    // Has to come before _hasDetected is cleared, because the sign is given only if something was
    // still held.
    showGripDropped();
    _hasDetected = false;
    ch.inPlayerControl = false;
    if (ch.puppet) ch.puppet->setState(PuppetState::Alive);
    enterOnce = true;
    if (isCuffed) {
        if (cuffTarget) tween::localMoveTo(*cuffTarget, firstCuffPos, 0.3f);
        isCuffed = false;
    }
    if (pendulumTarget)
        if (auto* fj = pendulumTarget->gameObject().getComponent<FixedJoint>())
            fj->setConnectedBody(nullptr);
    fadeEffector(0.4f);
    characterOnGround = false;
    if (ch._anim) ch._anim->setFloat(AnimatorParams::kAnimMultiplier, 1);
    if (pathYTransportLevel) yInputOpen = false;
    // Comes last, and not during an interaction: release() picks the path and starts the way back
    // with the puppet already alive and the grip gone.
    if (canPendulum && !ch.isInteract) PendulumSwing(*this).release();
}

void PlayerController::DropGrip() {
    // The lighter way to lose a grip: the sign is shown and the hold ends, but the effector's
    // weight, the joints and the swing are left alone.
    showGripDropped();
    _hasDetected = false;
}

// A limb taken away under a finger that stays down: without a sign the player keeps pressing
// while the character slides back. The open hand shows at the finger, the limb markers pop up
// to say they can be taken again, a sound plays and the phone buzzes.
void PlayerController::showGripDropped() {
    const Pointer& finger = InputSystem::current().pointer();
    // An ordinary let-go arrives here through ResetIKEffector with the finger lifting, and so
    // gives no sign.
    if (!_hasDetected || !finger.isDown() || finger.wentUp()) return;
    EventTrace::post("PlayerController.gripDropped");
    Feedback::get().WarningVibration();
    if (handCursor) {
        showCursorHand(0);
    } else if (Transform* canvas = LevelInterface::get().GameCanvas()) {
        // Without a cursor of its own the level borrows the canvas's hand for 0.8 s.
        startRoutine(ShowDropCursor(this, &ChildPath::at(*canvas, CharacterPaths::kHandCursor)));
    }
    SnoozleCharacter& ch = *snoozleCharacter;
    for (const Ref<GameObject>& handle : ch.ikTargets)
        if (handle)
            if (Transform* marker =
                    ChildPath::find(handle->transform(), CharacterPaths::kHandleMarker))
                tween::scaleTo(*marker, 0.25f, 0.5f).from(Vec3(0.45f)).setEase(Ease::OutBack);
    if (auto* source = scene().findFirst<AudioSource>())
        Feedback::get().PlaySound(*source, gripDropClip);
}

Routine PlayerController::ShowDropCursor(PlayerController* self, Ref<Transform> cursor) {
    if (!cursor) co_return;
    cursor->gameObject().setActive(true);
    self->showCursorHandOn(*cursor, 0);
    // The cursor is tested on each pass, since it may be destroyed while the routine waits for the
    // next frame.
    for (float t = 0; t < 0.8f && cursor; t += Time::deltaTime()) {
        cursor->setPosition(Vec3(InputSystem::current().pointer().position(), 0));
        co_await NextFrame{};
    }
    // If the controller has taken a hand cursor meanwhile, it is left visible for cursorStep to
    // manage.
    if (cursor && !self->handCursor) cursor->gameObject().setActive(false);
}

void PlayerController::LoseBehavior() {
    // Blocks new grabs and holds until something sets canHold again, as CharacterRecover(false)
    // does.
    canHold = false;
    _hasDetected = false;
    if (snoozleCharacter) {
        snoozleCharacter->_followPath = false;
        snoozleCharacter->pathSpeed = 0;
    }
    fadeEffector(0.5f);
}

// Called with true it blocks touches and drops the limb at once, without a fade; called with false
// it allows touches again.
void PlayerController::CharacterRecover(bool adStart) {
    if (!adStart) {
        canHold = true;
        return;
    }
    canHold = false;
    if (_ikEffector) _ikEffector->positionWeight = 0;
}

Routine PlayerController::FreeRigidBody(PlayerController* self) {
    // Waits until the frame is over, so the bodies stand still for what is left of it, then undoes
    // the freeze of PendulumSwing.
    co_await EndOfFrame{};
    for (const Ref<Rigidbody>& rb : self->currentRigidBody)
        if (rb) rb->setKinematic(false);
}

Routine PlayerController::EnableColliders(PlayerController* self) {
    co_await WaitSeconds{0.5f};
    for (const Ref<Collider>& c : self->levelColliders)
        if (c) c->setEnabled(true);
}

void PlayerController::CharacterForwardMovement() {
    SnoozleCharacter& ch = *snoozleCharacter;
    const float step = ch.zSpeed * Time::deltaTime();
    // Here the surroundings move and the character stays, by zSpeed times the frame time: a speed
    // of 2 over 0.02 s shifts them by 0.04.
    if (zMovementOpen && ch.environment) ch.environment->translate(Vec3(1, 0, 0) * step);
    if (pathZTransportLevel && canHold && ch._followPath) {
        ch.transform().translate(Vec3(0, 0, 1) * step);
        if (ch.levelPath) {
            Transform& lp = ch.levelPath->transform();
            const Vec3 p = lp.position();
            // The path takes the character's x and keeps its own y and z, so it stays beside the
            // moving character.
            lp.setPosition({ch.transform().position().x, p.y, p.z});
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Special taps

void PlayerController::MaskBehavior(MaskLevel& mask) {
    Transform* parent = mask.transform().parent();
    // The second child of the mask's parent is what the mask was hiding; a parent with fewer
    // children shows nothing.
    if (parent && parent->childCount() > 1) parent->child(1).gameObject().setActive(true);
    if (mask.isGuilty) {
        if (mask.var1) mask.var1->setActive(false);
        if (mask.thiefVar) mask.thiefVar->setActive(true);
        // The level ends through the scene's human character, the first trigger point.
        if (auto* human = scene().findFirst<HumanInteractStates>()) human->CallEndLevel();
    }
    if (Transform* canvas = LevelInterface::get().MaskLabelCanvas()) {
        // Labels are used up in order, one per mask, so the canvas needs at least as many as there
        // are masks, each with its text on the third child.
        Transform& label = canvas->child(maskIndex);
        const float lift = mask.var1 ? 3.0f : 0.7f;
        label.setPosition(mask.transform().position() + Vec3(0, lift, 0));
        if (auto* text = label.child(2).gameObject().getComponent<Text>())
            text->setText(mask.maskOffText);
        // The label reaches scale 0.01 one second after the tap, and the second tween takes it to
        // 0 between 2.5 and 3 s.
        tween::scaleTo(label, 0.01f, 0.5f).setDelay(0.5f);
        tween::scaleTo(label, 0.0f, 0.5f).setDelay(2.5f);
    }
    ++maskIndex;
    // Switched off last, after its position and text have been read for the label.
    mask.gameObject().setActive(false);
}

void PlayerController::EvidencePaperBehavior(GameObject& evidence) {
    canHold = false;
    evidence.setLayer(Layers::kDefault);
    startRoutine(CollectEvidence(this, Ref<GameObject>(evidence), true));
}

void PlayerController::EvidenceCollectibleBehavior(GameObject& evidence) {
    // A collectible stops the character on its path, while a paper blocks touches instead.
    snoozleCharacter->_followPath = false;
    evidence.setLayer(Layers::kDefault);
    startRoutine(CollectEvidence(this, Ref<GameObject>(evidence), false));
}

Routine PlayerController::CollectEvidence(PlayerController* self, Ref<GameObject> evidence,
                                          bool paper) {
    Transform& t = evidence->transform();
    const Transform* bag = self->snoozleCharacter->collectibleBag.get();
    if (t.childCount() > 0) {
        // The first child marks a way point, and its world position is read once, before the
        // evidence moves and takes the child along. With a way point and a bag the whole flight
        // lasts 1.3 s.
        tween::moveTo(t, t.child(0).position(), 0.5f);
        co_await WaitSeconds{0.5f};
    }
    if (bag) {
        tween::moveTo(evidence->transform(), bag->position(), 0.8f);
        co_await WaitSeconds{0.8f};
    }
    // Papers are not counted, as the test stops before the increment. With three children under
    // evidences, the third collectible calls CallGuiltyBehavior one second later; with no
    // evidences object the index is compared with -1.
    if (!paper && ++self->evidenceIndex == (self->evidences ? self->evidences->childCount() : -1))
        self->invoke("CallGuiltyBehavior", 1);
    evidence->setActive(false);
    if (paper)
        LevelInterface::get().OpenEvidenceUI();
    else
        LevelInterface::get().CloseEvidenceUI(*evidence);
}

void PlayerController::CallGuiltyBehavior() {
    LevelInterface::get().OpenGuiltyUI();
    canHold = false;
}

Routine PlayerController::ShatterInteractionObject(PlayerController* self, Ref<Transform> object,
                                                   float duration, float radius, float power) {
    co_await WaitSeconds{duration};
    Transform& broken = object->child(0);
    broken.gameObject().setActive(true);
    // Read before the pieces are detached. The holder's first child is the intact look, hidden as
    // the broken one appears; detached pieces no longer move with the holder.
    Transform* holder = object->parent();
    broken.setParent(nullptr);
    if (holder && holder->childCount() > 0) holder->child(0).gameObject().setActive(false);
    const Vec3 centre = self->transform().position();
    for (const Ref<Collider>& c : Physics::overlapSphere(centre, radius, Physics::kAllLayers))
        if (c)
            if (Rigidbody* rb = c->attachedRigidbody())
                rb->addExplosionForce(power, centre, radius, 3);
}

// ---------------------------------------------------------------------------------------------
// Helpers

Vec3 PlayerController::fingerWorld(float depth) const {
    // The depth is the distance in front of the camera at which the screen point is placed;
    // without a camera the result is the origin.
    const Vec2 px = InputSystem::current().pointer().position();
    return camera ? camera->screenToWorldPoint(Vec3(px, depth)) : Vec3(0.0f);
}

// Scenes place the camera on the -z side looking along +z, so "camera z + k" of the level
// data is the depth that lies k beyond the world's z = 0 plane.
float PlayerController::depthBeyondOrigin(float k) const {
    // With the camera at z -10 and k 1, the depth is 11, which lands on the plane z = 1.
    return (camera ? std::abs(camera->transform().position().z) : 0.0f) + k;
}

Vec3 PlayerController::heldPosition() const {
    // A handle takes precedence and stays recorded after the release; before the first limb grab
    // the finger target stands in.
    if (ikTarget) return ikTarget->transform().position();
    return ikTargetObject ? ikTargetObject->position() : Vec3(0.0f);
}

float PlayerController::pathHeightBelow(const Vec3& p) const {
    const SnoozleCharacter& ch = *snoozleCharacter;
    return ch.levelPath ? ch.levelPath->closestPoint(p).y : 0.0f;
}

// A pull carries the character towards lower path distances; the levels run towards -x.
float PlayerController::levelForwardX() const {
    const SnoozleCharacter* ch = snoozleCharacter.get();
    if (!ch || !ch->levelPath) return 1;
    const float d = ch->_distanceTravelled;
    const float ahead = ch->levelPath->pointAtDistance(d - 0.1f).x;
    // Compares the path a tenth of a unit ahead with the present place: x -5.1 ahead of -5 gives
    // -1. Without a path, or with equal x, the answer is 1.
    return ahead < ch->levelPath->pointAtDistance(d).x ? -1.0f : 1.0f;
}

Rigidbody* PlayerController::parentBody(Rigidbody* body) {
    if (!body) return nullptr;
    // The nearest body further up the hierarchy counts as the parent. If there is none, the body
    // at the other end of the joint is taken, which serves puppets whose bodies are not nested.
    for (Transform* t = body->transform().parent(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody>()) return rb;
    auto* joint = body->gameObject().getComponent<Joint>();
    return joint ? joint->connectedBody() : nullptr;
}

void PlayerController::setJointXY(Rigidbody* body, int motion) {
    if (!body) return;
    if (auto* j = body->gameObject().getComponent<ConfigurableJoint>()) {
        // Turning about z is left as the joint has it.
        j->setAngularXMotion(JointMotion(motion));
        j->setAngularYMotion(JointMotion(motion));
    }
}

void PlayerController::LockGrabbedJoint() {
    setJointXY(parentBody(lastGrabbedRigidBody.get()), int(JointMotion::Locked));
}

void PlayerController::LimitedGrabbedJoint() {
    Rigidbody* body = lastGrabbedRigidBody.get();
    Rigidbody* parent = parentBody(body);
    // Loosens three bodies in a row, so it undoes both LockGrabbedJoint, which locks one, and
    // lockStunnedGrab, which locks two.
    setJointXY(body, int(JointMotion::Limited));
    setJointXY(parent, int(JointMotion::Limited));
    setJointXY(parentBody(parent), int(JointMotion::Limited));
}

void PlayerController::ReleasePose() {
    FullBodyIK* rig = ikController.get();
    if (!rig) return;
    for (EffectorId id : {EffectorId::LeftHand, EffectorId::RightHand, EffectorId::LeftFoot,
                          EffectorId::RightFoot}) {
        EffectorRef e = rig->ref(id);
        // The hands and feet each start from full weight and reach zero after one second; the body
        // effector is not touched.
        tweenWeight(
            *rig, [e] { return e ? e->positionWeight : 0.0f; },
            [e](float w) {
                if (e) e->positionWeight = w;
            },
            1.0f, 0.0f, 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Limb control

// The mode chosen at start steps the finger target; the normal family (normal, swing, vertical
// transport, tool) shares the mapped point and the pose clone's following.
void PlayerController::ControlledPosition() {
    // Depth transport and pose map the finger themselves and return at once. The other modes are
    // listed without a default, so a compiler can warn when a mode is added and not handled.
    switch (controlMode) {
        case ControlMode::DepthTransport:
            return DepthTransportControl(*this).step();
        case ControlMode::Pose:
            return PoseControl(*this).step();
        case ControlMode::Normal:
        case ControlMode::Swing:
        case ControlMode::VerticalTransport:
        case ControlMode::Tool:
            break;
    }
    const Vec3 c = NormalControl::point(snoozleCharacter->specialEventLevels,
                                        fingerWorld(depthBeyondOrigin(1)), heldPosition().z);
    controlledPosition = c;
    if (controlMode == ControlMode::VerticalTransport)
        VerticalTransportControl(*this).step(c);
    else if (controlMode == ControlMode::Swing)
        SwingControl(*this).step(c);
    else
        NormalControl(*this).step(c);
    // Comes after the step, so the clone that the limb is pulled to has the target's new position
    // in the same frame.
    if (poseLevel && poseObj) poseObj->setPosition(ikTargetObject->position());
}

ControlMode PlayerController::chooseControlMode() const {
    const SnoozleCharacter& ch = *snoozleCharacter;
    return ControlModes::choose(movementType, pathYTransportLevel, pendulumLevel,
                                ch.broomLevel || ch.swordLevel || ch.gunLevel);
}

void PlayerController::endVerticalTransport() {
    // The flag must go first, because chooseControlMode reads it and would otherwise pick vertical
    // transport again.
    pathYTransportLevel = false;
    controlMode = chooseControlMode();
}

void PlayerController::InputRestriction() {
    VerticalTransportControl(*this).restrictInput();
}

void PlayerController::SetUpHeightPath() {
    PendulumSwing(*this).followHeightPaths();
}

void PlayerController::IkTargetInRange() {
    SnoozleCharacter& ch = *snoozleCharacter;
    const Vec3 t = ikTargetObject->position();
    const Vec3 range = rangeObject ? rangeObject->position() : heldPosition();
    const float pathY = ch.levelPath ? ch.levelPath->transform().position().y : 0;
    // Measured from the grab mark if there is one, otherwise from the held limb, which moves too.
    _inHorizontalRange = std::abs(t.x - range.x) < horizontalRange;
    if (pathYTransportLevel) {
        // Opening and closing use different heights, so the input does not flicker between them.
        // With the grab at y 1.2, the path at 0 and an offset of 0.3, it opens above 1.5, closes
        // below 0.3 and keeps its state at 1.0.
        if (t.y > range.y + pendulumOffset)
            yInputOpen = true;
        else if (t.y < pathY + pendulumOffset)
            yInputOpen = false;
    }
    if (pathZTransportLevel && t.z - heldPosition().z > pendulumOffset) zInputOpen = true;
    if (pendulumLevel) PendulumSwing(*this).step(t, range, pathY);
    // Set after the swing step, which may have just turned the vertical range on.
    ch.inPlayerControl = _inVerticalRange || _inHorizontalRange;
}

// Empty until the subsystem named beside each fills it (docs/seams.md).
void PlayerController::AgentGunDetect() {}
void PlayerController::HidePlantOnboarding(GameObject&) {}

}  // namespace snoozle
