#include "character/PlayerController.hpp"

#include <algorithm>

#include "character/CharacterSeams.hpp"
#include "character/FingerLimits.hpp"
#include "character/IK_Target.hpp"
#include "character/MaskLevel.hpp"
#include "character/PathBehavior.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/EventManager.hpp"
#include "platform/anim/Animator.hpp"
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
#include "platform/rig/PhysicsPuppet.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

SNOOZLE_REGISTER(PlayerController);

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
        .field("evidences", &PlayerController::evidences)
        .field("levelColliders", &PlayerController::levelColliders)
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
    snoozleCharacter = scene().findFirst<SnoozleCharacter>();
    EventManager::OnLose.add<&PlayerController::LoseBehavior>(this);
    subscribed_ = true;
    enterOnce = true;
    SnoozleCharacter& ch = *snoozleCharacter;
    startPos = ch.transform().position();
    if (cuffTarget) firstCuffPos = cuffTarget->localPosition();
    if (poseLevel)
        posingObjectsParent =
            &scene().createObject("PosingObjectsParent", &ch.transform()).transform();
    if (pendulumLevel && ch.levelPath)
        if (auto* pb = ch.levelPath->gameObject().getComponent<PathBehavior>())
            heightPath = pb->nextRestrictionPath;
    if (useHandCursor) {
        if (Transform* canvas = CharacterSeams::gameCanvas()) {
            handCursor = &canvas->child(2).child(1).child(4);
            handCursor->gameObject().setActive(true);
            canvas->child(2).child(7).child(0).setLocalScale(Vec3(0.0f));
        }
        ch.isTutorial = true;
    }
}

void PlayerController::onDisable() {
    if (!subscribed_) return;
    EventManager::OnLose.remove<&PlayerController::LoseBehavior>(this);
    subscribed_ = false;
}

void PlayerController::onAfterFrame() {
    InputController();
    CharacterForwardMovement();
}

void PlayerController::InputController() {
    cursorStep();
    const Pointer& p = InputSystem::current().pointer();
    SnoozleCharacter& ch = *snoozleCharacter;
    if (p.wentDown() && canHold) {
        _firstClick = Vec3(p.position(), 0);
        DetectHoldingPart();
        if (_hasDetected) {
            if (ch.isSleep) {
                if (ch._anim) ch._anim->setTrigger(ch.animTriggerObjectName);
                if (ch.transform().childCount() > 1)
                    ch.transform().child(1).gameObject().setActive(false);
                if (ch.specialEventLevels == SpecialEventLevels::Agent)
                    CharacterSeams::agentGunDetect(*this);
            }
            InitializeDetectionPosition();
            if (ch.isTutorial) showCursorHand(1);
            pendulumOutValue = heldPosition().y;
        }
    }
    if (p.isDown() && canHold) {
        if (_hasDetected) {
            ControlledPosition();
            IkTargetInRange();
            if (pathYTransportLevel && ch._anim) ch._anim->setFloat("animationSpeed", 1);
        }
        if (handCursor) handCursor->setPosition(Vec3(p.position(), 0));
        _lastClick = Vec3(p.position(), 0);
    }
    if (p.wentUp()) fingerUp();
}

void PlayerController::fingerUp() {
    SnoozleCharacter& ch = *snoozleCharacter;
    showCursorHand(0);
    const bool keepsHold = ch.broomLevel || ch.swordLevel || poseLevel ||
                           ch.specialEventLevels == SpecialEventLevels::Agent;
    if (_hasDetected && !keepsHold) {
        ResetIKEffector();
        if (ch.isSleep) {
            if (ch._anim) ch._anim->setTrigger(ch.specialAnimTrigger);
            if (ch.transform().childCount() > 1)
                ch.transform().child(1).gameObject().setActive(true);
        }
        if (pathYTransportLevel && ch._anim) ch._anim->setFloat("animationSpeed", 0);
    }
    if (!ch.playCinematic && canHold && !poseLevel) ch.pathSpeed = 1;
}

void PlayerController::cursorStep() {
    if (!handCursor) return;
    const SnoozleCharacter& ch = *snoozleCharacter;
    const Camera* cam = Camera::main();
    if (!_hasDetected) {
        handCursor->setPosition(Vec3(InputSystem::current().pointer().position(), 0));
        return;
    }
    if (!ch.isTutorial) {
        handCursor->gameObject().setActive(false);
        return;
    }
    showCursorHand(1);
    const Vec3 at = canPendulum && lastGrabbedRigidBody
                        ? lastGrabbedRigidBody->transform().position()
                        : heldPosition();
    if (cam) handCursor->setPosition(Vec3(Vec2(cam->worldToScreenPoint(at)), 0));
}

void PlayerController::showCursorHand(int which) {
    if (!handCursor) return;
    for (int i = 0; i < 3 && i < handCursor->childCount(); ++i)
        handCursor->child(i).gameObject().setActive(i == which);
}

// ---------------------------------------------------------------------------------------------
// Detection

void PlayerController::DetectHoldingPart() {
    _hasDetected = false;
    const Camera* cam = Camera::main();
    if (!cam) return;
    const math::Ray ray = cam->screenPointToRay(InputSystem::current().pointer().position());
    auto cast = [&](uint32_t mask) {
        return Physics::raycast(ray.origin, ray.direction, kRayLength, mask);
    };
    if (auto hit = cast(objectLayerMask.bits)) castObjects(*hit);
    if (auto hit = cast(Physics::kAllLayers)) castAllLayers(*hit);
    if (auto hit = cast(specialEventMask.bits)) castTool(*hit);
    if (auto hit = cast(layerMask.bits)) castLimb(*hit);
    if (auto hit = cast(evidenceMask.bits)) {
        if (hit->gameObject->compareTag("Paper"))
            EvidencePaperBehavior(*hit->gameObject);
        else
            EvidenceCollectibleBehavior(*hit->gameObject);
    }
    if (auto hit = cast(guiltyMask.bits))
        if (auto* mask = hit->gameObject->getComponent<MaskLevel>()) MaskBehavior(*mask);
}

void PlayerController::castObjects(const RaycastHit& hit) {
    GameObject& go = *hit.gameObject;
    Transform& t = go.transform();
    Rigidbody* rb = go.getComponent<Rigidbody>();
    SnoozleCharacter& ch = *snoozleCharacter;
    if (go.compareTag("ThrowObject") && ch.speed2 && CharacterSeams::throwObjectAllowed(go)) {
        if (rb) {
            rb->setKinematic(false);
            rb->addForce(t.up() * 150.0f - t.forward() * 600.0f);
            rb->addTorque(t.up() * 30.0f, ForceMode::VelocityChange);
        }
        go.setTag("Untagged");
    } else if (go.compareTag("ForceToObstacle")) {
        if (rb) {
            rb->setKinematic(false);
            rb->addForce(t.forward() * -600.0f);
        }
        CharacterSeams::disableObstacleInteraction(go);
        ch.tapToThrow = false;
        Transform& pieces = t.child(1);
        if (pieces.child(0).childCount() == 0) {
            if (auto* col = go.getComponent<Collider>()) col->setTrigger(false);
        } else {
            startRoutine(ShatterInteractionObject(this, Ref<Transform>(pieces), 0.4f, 3, 400));
        }
        showCursorHand(2);
    }
    CharacterSeams::softVibration();
}

void PlayerController::castAllLayers(const RaycastHit& hit) {
    GameObject& go = *hit.gameObject;
    if (go.compareTag("plant")) {
        if (auto* rb = go.getComponent<Rigidbody>()) rb->setKinematic(false);
        CharacterSeams::hidePlantOnboarding(go);
        showCursorHand(2);
        CharacterSeams::softVibration();
    } else if (go.compareTag("Cuff")) {
        isCuffed = true;
        _hasDetected = true;
        if (cuffTarget) ikTargetObject->setPosition(cuffTarget->position());
        CharacterSeams::softVibration();
    } else if (go.compareTag("HeavyObstacle")) {
        tapHeavyObstacle(go);
    }
}

void PlayerController::tapHeavyObstacle(GameObject& go) {
    Transform& t = go.transform();
    Ref<Collider> col = go.getComponent<Collider>();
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
        Ref<Transform> piecesRoot = t.child(0).childOrNull(0);
        tween::localMoveXTo(t.child(0), t.child(0).localPosition().x + 0.05f, 0.1f)
            .setLoops(8, LoopType::Yoyo)
            .onComplete([piecesRoot] {
                if (!piecesRoot) return;
                for (Rigidbody* rb : piecesRoot->gameObject().getComponentsInChildren<Rigidbody>())
                    rb->setKinematic(false);
            });
        tween::virtualFloat(0, 1, 1.5f, [](float) {}).setTarget(go).onComplete([piecesRoot] {
            if (!piecesRoot) return;
            for (int i = 0; i < piecesRoot->childCount(); ++i)
                piecesRoot->child(i).gameObject().setLayer(Layers::kDefault);
        });
    }
    CharacterSeams::warningVibration();
}

void PlayerController::castTool(const RaycastHit& hit) {
    SnoozleCharacter& ch = *snoozleCharacter;
    ch.sequence.kill();
    ikTargetObject->setPosition(hit.transform().position());
    initialIkTargetYPos = ikTargetObject->position().y;
    initialIkTargetXPos = ikTargetObject->position().x;
    _firstMousePos = fingerWorld(0);
    _hasDetected = true;
    if (ch.broomLevel) broomObject = hit.gameObject;
    if (ch.swordLevel) swordObject = hit.gameObject;
    if (ch.gunLevel) gunObject = hit.gameObject;
    CharacterSeams::softVibration();
}

void PlayerController::castLimb(const RaycastHit& hit) {
    CharacterSeams::markGameStarted();
    Transform* parent = hit.transform().parent();
    IK_Target* handle = parent ? parent->gameObject().getComponent<IK_Target>() : nullptr;
    if (handle) grab(*handle);
}

void PlayerController::grab(IK_Target& handle) {
    SnoozleCharacter& ch = *snoozleCharacter;
    _hasDetected = true;
    ikTarget = &handle;
    horizontalRange = handle.horizontalRange;
    verticalRange = handle.verticalRange;
    ikTargetObject->setPosition(handle.transform().position());
    sequence.kill();
    FullBodyIK* rig = ikController.get();
    if (poseLevel) {
        if (ch.specialEventLevels == SpecialEventLevels::FamilyPhoto && ++ikHitIndex >= 4)
            CharacterSeams::familyPhotoGrab(ikHitIndex);
        rig = handle.relatedIK.get();
    }
    if (rig) {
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
    if (_ikEffector) {
        CharacterSeams::releaseBoundInteraction(*this, int(_ikEffector.id));
        _ikEffector->positionWeight = 1;
        if (poseLevel && posingObject) {
            poseObj = &scene()
                           .instantiate(*posingObject, ikTargetObject->position(), math::identity(),
                                        posingObjectsParent.get())
                           .transform();
            _ikEffector->target = poseObj;
        } else {
            _ikEffector->target = ikTargetObject;
        }
    }
    CharacterSeams::softVibration();
    if (pendulumTarget) {
        pendulumTarget->setParent(&handle.transform(), false);
        pendulumTarget->setLocalPosition(Vec3(0.0f));
    }
    characterOnAir = true;
    interactionPartCanChange = true;
    if (canFight) CharacterSeams::fightHappens(*this);
    collectPuppetBodies(handle);
    CharacterSeams::allowInteractionPartChange(*this);
    if (ch.isStunned) {
        if (ch._anim) ch._anim->setTrigger(ch.animTriggerObjectName);
        if (pendulumTarget)
            if (auto* fj = pendulumTarget->gameObject().getComponent<FixedJoint>())
                fj->setConnectedBody(lastGrabbedRigidBody.get());
        Rigidbody* parent = parentBody(lastGrabbedRigidBody.get());
        setJointXY(parent, int(JointMotion::Locked));
        setJointXY(parentBody(parent), int(JointMotion::Locked));
        ch.isStunned = false;
    }
}

void PlayerController::collectPuppetBodies(IK_Target& handle) {
    SnoozleCharacter& ch = *snoozleCharacter;
    currentRigidBody.clear();
    if (!ch.puppet || ch.puppet->transform().childCount() == 0) return;
    Transform* bone = handle.transform().parent();
    for (Rigidbody* rb :
         ch.puppet->transform().child(0).gameObject().getComponentsInChildren<Rigidbody>()) {
        currentRigidBody.emplace_back(rb);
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
    controlledPosition = Vec3(w.x, w.y, target.z);
    inputOffset = target - controlledPosition;
    if (!rangeObject) return;
    rangeObject->setPosition(controlledPosition + inputOffset);
    if (ikTarget) rangeObject->setParent(&ikTarget->transform().root());
}

// ---------------------------------------------------------------------------------------------
// Release and loss

void PlayerController::fadeEffector(float seconds) {
    EffectorRef e = _ikEffector;
    sequence.kill();
    if (!e) return;
    sequence = tween::sequence();
    sequence
        .append(tween::to(
            *this, [e] { return e ? e->positionWeight : 0.0f; },
            [e](float w) {
                if (e) e->positionWeight = w;
            },
            0.0f, seconds))
        .appendCallback([e] {
            if (e) e->positionWeight = 0;
        });
    sequence.play();
}

void PlayerController::ResetIKEffector() {
    SnoozleCharacter& ch = *snoozleCharacter;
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
    if (ch._anim) ch._anim->setFloat("animMultiplier", 1);
    if (pathYTransportLevel) yInputOpen = false;
    if (canPendulum && !ch.isInteract) releaseSwing();
}

void PlayerController::LoseBehavior() {
    canHold = false;
    _hasDetected = false;
    if (snoozleCharacter) {
        snoozleCharacter->_followPath = false;
        snoozleCharacter->pathSpeed = 0;
    }
    fadeEffector(0.5f);
}

void PlayerController::CharacterRecover(bool adStart) {
    if (!adStart) {
        canHold = true;
        return;
    }
    canHold = false;
    if (_ikEffector) _ikEffector->positionWeight = 0;
}

Routine PlayerController::FreeRigidBody(PlayerController* self) {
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
    if (zMovementOpen && ch.environment) ch.environment->translate(Vec3(1, 0, 0) * step);
    if (pathZTransportLevel && canHold && ch._followPath) {
        ch.transform().translate(Vec3(0, 0, 1) * step);
        if (ch.levelPath) {
            Transform& lp = ch.levelPath->transform();
            const Vec3 p = lp.position();
            lp.setPosition({ch.transform().position().x, p.y, p.z});
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Special taps

void PlayerController::MaskBehavior(MaskLevel& mask) {
    Transform* parent = mask.transform().parent();
    if (parent && parent->childCount() > 1) parent->child(1).gameObject().setActive(true);
    if (mask.isGuilty) {
        if (mask.var1) mask.var1->setActive(false);
        if (mask.thiefVar) mask.thiefVar->setActive(true);
        CharacterSeams::callEndLevel();
    }
    if (Transform* canvas = CharacterSeams::maskLabelCanvas()) {
        Transform& label = canvas->child(maskIndex);
        const float lift = mask.var1 ? 3.0f : 0.7f;
        label.setPosition(mask.transform().position() + Vec3(0, lift, 0));
        tween::scaleTo(label, 0.01f, 0.5f).setDelay(0.5f);
        tween::scaleTo(label, 0.0f, 0.5f).setDelay(2.5f);
    }
    ++maskIndex;
    mask.gameObject().setActive(false);
}

void PlayerController::EvidencePaperBehavior(GameObject& evidence) {
    canHold = false;
    evidence.setLayer(Layers::kDefault);
    startRoutine(CollectEvidence(this, Ref<GameObject>(evidence), true));
}

void PlayerController::EvidenceCollectibleBehavior(GameObject& evidence) {
    snoozleCharacter->_followPath = false;
    evidence.setLayer(Layers::kDefault);
    startRoutine(CollectEvidence(this, Ref<GameObject>(evidence), false));
}

Routine PlayerController::CollectEvidence(PlayerController* self, Ref<GameObject> evidence,
                                          bool paper) {
    Transform& t = evidence->transform();
    const Transform* bag = self->snoozleCharacter->collectibleBag.get();
    if (t.childCount() > 0) {
        tween::moveTo(t, t.child(0).position(), 0.5f);
        co_await WaitSeconds{0.5f};
    }
    if (bag) {
        tween::moveTo(evidence->transform(), bag->position(), 0.8f);
        co_await WaitSeconds{0.8f};
    }
    if (!paper && self->evidences && ++self->evidenceIndex == self->evidences->childCount())
        self->invoke("CallGuiltyBehavior", 1);
    evidence->setActive(false);
    if (paper)
        CharacterSeams::openEvidenceUI();
    else
        CharacterSeams::closeEvidenceUI(*evidence);
}

void PlayerController::CallGuiltyBehavior() {
    CharacterSeams::openGuiltyUI();
    canHold = false;
}

Routine PlayerController::ShatterInteractionObject(PlayerController* self, Ref<Transform> object,
                                                   float duration, float radius, float power) {
    co_await WaitSeconds{duration};
    Transform& broken = object->child(0);
    broken.gameObject().setActive(true);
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
    const Camera* cam = Camera::main();
    const Vec2 px = InputSystem::current().pointer().position();
    return cam ? cam->screenToWorldPoint(Vec3(px, depth)) : Vec3(0.0f);
}

Vec3 PlayerController::heldPosition() const {
    if (ikTarget) return ikTarget->transform().position();
    return ikTargetObject ? ikTargetObject->position() : Vec3(0.0f);
}

float PlayerController::pathHeightBelow(const Vec3& p) const {
    const SnoozleCharacter& ch = *snoozleCharacter;
    return ch.levelPath ? ch.levelPath->closestPoint(p).y : 0.0f;
}

Rigidbody* PlayerController::parentBody(Rigidbody* body) {
    if (!body) return nullptr;
    for (Transform* t = body->transform().parent(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody>()) return rb;
    auto* joint = body->gameObject().getComponent<Joint>();
    return joint ? joint->connectedBody() : nullptr;
}

void PlayerController::setJointXY(Rigidbody* body, int motion) {
    if (!body) return;
    if (auto* j = body->gameObject().getComponent<ConfigurableJoint>()) {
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
        tween::to(
            *rig, [e] { return e ? e->positionWeight : 0.0f; },
            [e](float w) {
                if (e) e->positionWeight = w;
            },
            0.0f, 1.0f)
            .from(1.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Limb control

namespace {
constexpr float kFixed = Time::kFixedDeltaTime;
// Scenes place the camera on the -z side looking along +z, so "camera z + k" of the level
// data is the depth that lies k beyond the world's z = 0 plane.
float depthBeyondOrigin(float k) {
    const Camera* cam = Camera::main();
    return (cam ? std::abs(cam->transform().position().z) : 0.0f) + k;
}
}  // namespace

void PlayerController::ControlledPosition() {
    Transform& target = *ikTargetObject;
    const Vec3 held = heldPosition();
    switch (movementType) {
        case MovementType::UpAndDown:
        case MovementType::ZMovement: {
            const Vec3 w =
                fingerWorld(movementType == MovementType::UpAndDown ? depthBeyondOrigin(7) : 6);
            controlledPosition = Vec3(held.x, w.y, w.z);
            target.setPosition(controlledPosition);
            if (pendulumTarget) pendulumTarget->setPosition(controlledPosition);
            return;
        }
        case MovementType::OnlyZMovement:
            controlledPosition = fingerWorld(depthBeyondOrigin(6.2f));
            target.setPosition(controlledPosition);
            if (poseObj) poseObj->setPosition(target.position());
            return;
        case MovementType::EveryMovement: {
            const Vec3 w =
                fingerWorld(Camera::main() ? Camera::main()->transform().position().x : 0);
            controlledPosition = Vec3(w.x, w.y, w.x);
            target.setPosition(controlledPosition);
            if (poseObj) poseObj->setPosition(target.position());
            return;
        }
        case MovementType::Normal:
            normalMode();
            return;
    }
}

void PlayerController::normalMode() {
    SnoozleCharacter& ch = *snoozleCharacter;
    Transform& target = *ikTargetObject;
    const Vec3 held = heldPosition();
    const Vec3 w = fingerWorld(depthBeyondOrigin(1));
    float z = held.z;
    if (ch.specialEventLevels == SpecialEventLevels::Agent) z = 0.1f;
    if (ch.specialEventLevels == SpecialEventLevels::HoopBall) z = held.z + 0.1f;
    controlledPosition = Vec3(w.x, w.y, z);
    const Vec3 c = controlledPosition;
    Transform& body = ch.transform();
    if (pathYTransportLevel) {
        const Transform* r = restrictionObject.get();
        const float h = yRestrictionValue;
        const float bodyY = body.position().y;
        if (yInputOpen) {
            posY = c.y;
            if (r && c.y > r->position().y - h && bodyY < r->position().y - h) posY = held.y;
        } else if (r) {
            if (held.y > r->position().y - h && bodyY < r->position().y - h) posY = held.y;
        } else {
            posY = c.y;
        }
        InputRestriction();
        if (yInputOpen) {
            const Vec3 t = target.position();
            body.setPosition(
                FingerLimits::moveTowards(body.position(), {t.x, t.y - 1.8f, 0}, 10 * kFixed));
            if (ch.levelPath) {
                Transform& lp = ch.levelPath->transform();
                lp.setPosition({lp.position().x, body.position().y, lp.position().z});
            }
        }
    } else if (canPendulum) {
        if (ch.levelPath && ch.levelPath->gameObject().getComponent<PathBehavior>()) {
            SetUpHeightPath();
        } else if (pendulumTarget) {
            pendulumTarget->setPosition(FingerLimits::moveTowards(
                pendulumTarget->position(), {c.x, c.y, 0}, 2 * secondLerpIndex * kFixed));
        }
        ch._followPath = false;
        if (pendulumTarget) {
            const Vec3 p = pendulumTarget->position();
            body.setPosition(
                FingerLimits::moveTowards(body.position(), {p.x, p.y - 1.8f, 0}, 4 * kFixed));
        }
        target.setPosition(c);
    } else {
        const float g = pathHeightBelow(target.position());
        const float k = firstLerpIndex * kFixed;
        if (ch.isInteract && canGrab) {
            interactionMode(c, g, k);
        } else if (ch.poseWithPoseManager) {
            target.setPosition(FingerLimits::moveTowards(target.position(), c, k));
        } else {
            target.setPosition(FingerLimits::moveTowards(
                target.position(), FingerLimits::freeGoal(c, g, pendulumLevel), k));
        }
        limitBodies();
        if (isCuffed && cuffTarget)
            cuffTarget->setPosition(FingerLimits::moveTowards(
                cuffTarget->position(), target.position(), 2 * secondLerpIndex * kFixed));
        moveTools();
    }
    if (poseLevel && poseObj) poseObj->setPosition(target.position());
}

void PlayerController::interactionMode(const Vec3& c, float g, float k) {
    if (enterOnce) {
        interactFirstMousePosX = fingerWorld(depthBeyondOrigin(1)).x;
        enterOnce = false;
    }
    Transform& target = *ikTargetObject;
    if (auto goal = FingerLimits::interactionGoal(c, g, interactFirstMousePosX,
                                                  oppositeWayRestricter, pendulumLevel))
        target.setPosition(FingerLimits::moveTowards(target.position(), *goal, k));
}

void PlayerController::limitBodies() {
    for (const Ref<GameObject>& go : puppetRigidBodies) {
        Rigidbody* rb = go ? go->getComponent<Rigidbody>() : nullptr;
        if (!rb) continue;
        const Vec3 v = rb->velocity();
        rb->setVelocity(FingerLimits::limitedVelocity(v));
        rb->setAngularVelocity(FingerLimits::limitedAngularVelocity(v));
    }
}

void PlayerController::moveTools() {
    const Vec3 t = ikTargetObject->position();
    const Vec3 held = heldPosition();
    const float dt = Time::deltaTime();
    if (broomObject) {
        Transform& b = broomObject->transform();
        specifiedDistance = t.x - held.x;
        const float s = specifiedDistance;
        const float x = s <= -0.18f ? held.x - 0.18f : (s >= 0.15f ? held.x + 0.15f : t.x);
        b.setPosition({x, b.position().y, (initialIkTargetYPos - t.y) * 0.5f});
    }
    if (swordObject) {
        Transform& sw = swordObject->transform();
        specifiedDistance = t.x - held.x;
        const float s = specifiedDistance;
        _currentMousePos = fingerWorld(0);
        const float x = s <= -0.16f ? held.x - 0.18f : (s >= 0.13f ? held.x + 0.15f : t.x);
        sw.setPosition({x, std::min(t.y, held.y + 0.1f), sw.position().z});
        sw.setRotation(math::lerp(sw.rotation(), math::euler(0, 0, -100 * s), 5 * dt));
        initialIkTargetXPos = _currentMousePos.x;
    }
    if (!gunObject) return;
    Transform& gun = gunObject->transform();
    const Vec3 g = gun.position();
    auto height = [&](float y, float k) { gun.setPosition({g.x, math::lerp(g.y, y, k), g.z}); };
    auto turn = [&](const Vec3& euler, float k) {
        gun.setRotation(math::lerp(gun.rotation(), math::euler(euler), k));
    };
    if (gunCannotRestrict) {
        height(t.y, 5 * dt);
        turn({0, 0, (g.y - 1.5f) * 50}, 5 * dt);
    } else if (gravityGun) {
        if (t.y > 3.4f && g.y > 3.4f) {
        } else if (t.y < 0.2f && g.y < 0.2f) {
            height(0.2f, 6 * dt);
        } else {
            height(t.y, 6 * dt);
        }
        turn({(g.y - 1.5f) * 25, 90, 0}, 6 * dt);
    } else {
        if (t.y > 3 && g.y > 3)
            height(3, 5 * dt);
        else if (t.y < 0.8f && g.y < 0.8f)
            height(0.8f, 5 * dt);
        else
            height(t.y, 6 * dt);
        turn({0, 180, (g.y - 1.5f) * 40}, 5 * dt);
    }
}

void PlayerController::InputRestriction() {
    const SnoozleCharacter& ch = *snoozleCharacter;
    const Vec3 held = heldPosition();
    float a = controlledPosition.x;
    if (const Transform* r = restrictionObject.get()) {
        const Vec3 rp = r->position();
        const float w = xRestrictionValue, h = yRestrictionValue;
        const float bx = ch.transform().position().x;
        const bool inBand = rp.y - h < posY && posY < rp.y + h;
        if (a > rp.x - w && bx < rp.x + w && inBand)
            a = held.x;
        else if (a < rp.x + w && bx > rp.x - w && inBand)
            a = held.x;
        if (glm::length(Vec2(held.x - rp.x, held.y - rp.y)) > 3) restrictionObject = nullptr;
    }
    Transform& target = *ikTargetObject;
    target.setPosition(
        FingerLimits::moveTowards(target.position(), {a, posY, 0}, 2 * Time::deltaTime()));
}

void PlayerController::SetUpHeightPath() {
    SnoozleCharacter& ch = *snoozleCharacter;
    if (ch.puppet && ch.puppet->transform().childCount() > 0) {
        auto* root = ch.puppet->transform().child(0).gameObject().getComponent<Rigidbody>();
        if (root && glm::length(root->velocity()) > 7) {
            for (const Ref<Rigidbody>& rb : currentRigidBody)
                if (rb) rb->setKinematic(true);
            startRoutine(FreeRigidBody(this));
        }
    }
    const Vec3 c = controlledPosition;
    if (!xRestrictionPoint || !xRestrictionPoint2 || !yRestrictionPoint || !heightPath) return;
    if (!(xRestrictionPoint->position().x < c.x && c.x < xRestrictionPoint2->position().x)) return;
    auto pathOf = [](Transform* t) -> BezierPath* {
        return t ? t->gameObject().getComponent<BezierPath>() : nullptr;
    };
    auto behaviourOf = [](Transform* t) -> PathBehavior* {
        return t ? t->gameObject().getComponent<PathBehavior>() : nullptr;
    };
    Transform& H = *heightPath;
    const float hy = H.position().y;
    const float e = ch.pendulumPathDistanceEffector;
    const Vec3 body = ch.transform().position();
    const float dx = body.x - H.position().x;
    const bool belowH = body.y < hy - 1;
    const float pathY = ch.levelPath ? ch.levelPath->transform().position().y : 0;
    const float top = yRestrictionPoint->position().y - 1;
    Vec2 goal{c.x, c.y};
    if (c.y <= 0.2f) {
        goal = {c.x, 0.2f};
    } else if (c.y < top) {
        const bool right = body.x > H.position().x;
        const bool nearSide = right ? dx < e : dx > -e;
        const bool farSide = right ? dx > e : dx < e;
        const bool beyond = right ? dx >= e : dx <= -e;
        PathBehavior* hb = behaviourOf(&H);
        if (belowH && nearSide) {
            PathBehavior* lower = hb ? behaviourOf(hb->lowerPath.get()) : nullptr;
            if (lower)
                if (BezierPath* p = pathOf(lower->lowerPath.get())) ch.levelPath = p;
            goal = {c.x, std::min(c.y, hy - 1)};
        } else if (belowH && farSide) {
            if (hb && hb->lowerPath) heightPath = hb->lowerPath;
        } else if (c.y < pathY + 0.5f && beyond) {
            goal = {c.x, pathY + 1};
        } else {
            if (BezierPath* p = pathOf(&H)) ch.levelPath = p;
            if (hb && hb->nextRestrictionPath) heightPath = hb->nextRestrictionPath;
        }
    } else {
        const bool firstPath =
            !ch.pendulumPaths.empty() && ch.levelPath == ch.pendulumPaths.front();
        goal = c.y < pathY + 0.5f && firstPath ? Vec2{c.x, pathY + 1} : Vec2{c.x, top};
    }
    if (pendulumTarget)
        pendulumTarget->setPosition(FingerLimits::moveTowards(
            pendulumTarget->position(), {goal.x, goal.y, 0}, 2 * secondLerpIndex * kFixed));
}

void PlayerController::IkTargetInRange() {
    SnoozleCharacter& ch = *snoozleCharacter;
    const Vec3 t = ikTargetObject->position();
    const Vec3 range = rangeObject ? rangeObject->position() : heldPosition();
    const float pathY = ch.levelPath ? ch.levelPath->transform().position().y : 0;
    _inHorizontalRange = std::abs(t.x - range.x) < horizontalRange;
    if (pathYTransportLevel) {
        if (t.y > range.y + pendulumOffset)
            yInputOpen = true;
        else if (t.y < pathY + pendulumOffset)
            yInputOpen = false;
    }
    if (pathZTransportLevel && t.z - heldPosition().z > pendulumOffset) zInputOpen = true;
    if (pendulumLevel) {
        pendulumTimer += Time::deltaTime();
        const bool raised = t.y > range.y + pendulumOffset;
        if (raised) _inVerticalRange = true;
        if (raised && characterOnAir && _hasDetected && !ch.isInteract && pendulumTimer > 1 &&
            !isCuffedAnyMore) {
            startSwing();
        } else if (t.y < pathY + 0.9f && ch.CanReturnToNormalState() && characterOnGround &&
                   !characterOnAir && _hasDetected && !ch.isInteract && pendulumTimer > 100) {
            endSwing();
        }
    }
    ch.inPlayerControl = _inVerticalRange || _inHorizontalRange;
}

void PlayerController::startSwing() {
    SnoozleCharacter& ch = *snoozleCharacter;
    if (pendulumTarget) {
        pendulumTarget->setParent(nullptr);
        if (auto* fj = pendulumTarget->gameObject().getComponent<FixedJoint>())
            fj->setConnectedBody(lastGrabbedRigidBody.get());
    }
    if (ch.puppet) {
        ch.puppet->setState(PuppetState::Dead);
        ch.puppet->pinWeight = 0;
        ch.puppet->mappingWeight = 1;
    }
    if (_ikEffector) _ikEffector->positionWeight = 0;
    canPendulum = true;
    characterOnAir = false;
    characterOnGround = true;
    pendulumTimer = 0;
    LockGrabbedJoint();
}

void PlayerController::endSwing() {
    SnoozleCharacter& ch = *snoozleCharacter;
    if (pathYTransportLevel) yInputOpen = false;
    ch.pendulumOpen = true;
    for (const Ref<Collider>& c : levelColliders)
        if (c) c->setEnabled(false);
    startRoutine(EnableColliders(this));
    if (pendulumTarget) {
        if (auto* fj = pendulumTarget->gameObject().getComponent<FixedJoint>())
            fj->setConnectedBody(nullptr);
        if (ikTarget) pendulumTarget->setParent(&ikTarget->transform(), false);
        pendulumTarget->setLocalPosition(Vec3(0.0f));
    }
    if (_ikEffector) _ikEffector->positionWeight = 1;
    if (Ref<PhysicsPuppet> puppet = ch.puppet) {
        Ref<SnoozleCharacter> chr = &ch;
        tween::to(
            *puppet, [puppet] { return puppet ? puppet->pinWeight : 0.0f; },
            [puppet](float w) {
                if (puppet) puppet->pinWeight = w;
            },
            1.0f, 0.4f)
            .from(0.0f);
        tween::to(
            *puppet, [puppet] { return puppet ? puppet->mappingWeight : 0.0f; },
            [puppet](float w) {
                if (puppet) puppet->mappingWeight = w;
            },
            0.0f, 0.4f)
            .from(1.0f)
            .onComplete([chr] {
                if (!chr) return;
                chr->checkPoint = chr->transform().position().x;
                const float y = chr->levelPath ? chr->levelPath->transform().position().y : 0;
                tween::moveTo(chr->transform(), {chr->checkPoint - 0.83f, y, 0}, 0.2f)
                    .onComplete([chr] {
                        if (!chr) return;
                        chr->pendulumOpen = true;
                        chr->_followPath = true;
                    });
            });
        puppet->setState(PuppetState::Alive);
    }
    canPendulum = false;
    characterOnAir = true;
    characterOnGround = false;
    pendulumTimer = 0;
    LimitedGrabbedJoint();
}

void PlayerController::releaseSwing() {
    SnoozleCharacter& ch = *snoozleCharacter;
    if (_ikEffector) _ikEffector->positionWeight = 0;
    ch.pendulumOpen = true;
    ch.PendulumPathSelector();
    const Vec3 p = ch.levelPath ? ch.levelPath->closestPoint(ch.transform().position())
                                : ch.transform().position();
    ch.checkPoint = p.x;
    Ref<SnoozleCharacter> chr = &ch;
    Ref<PlayerController> self = this;
    tween::moveTo(ch.transform(), {ch.checkPoint, p.y, p.z}, 1.2f).onComplete([chr, self] {
        if (!chr) return;
        chr->_followPath = true;
        Ref<PhysicsPuppet> puppet = chr->puppet;
        if (!puppet) return;
        tween::to(
            *puppet, [puppet] { return puppet ? puppet->mappingWeight : 0.0f; },
            [puppet](float w) {
                if (!puppet) return;
                puppet->mappingWeight = w;
                puppet->pinWeight = 1 - w;
            },
            0.0f, 0.7f)
            .from(1.0f)
            .onComplete([chr, self] {
                if (chr && chr->puppet && chr->puppet->transform().childCount() > 0)
                    if (Transform* hips = chr->puppet->transform().child(0).find("Hips"))
                        if (auto* rb = hips->gameObject().getComponent<Rigidbody>())
                            rb->setKinematic(false);
                if (!self) return;
                for (const Ref<Collider>& c : self->levelColliders)
                    if (c) c->setEnabled(false);
                self->startRoutine(EnableColliders(self.get()));
            });
    });
    if (pendulumTarget) {
        if (auto* fj = pendulumTarget->gameObject().getComponent<FixedJoint>())
            fj->setConnectedBody(nullptr);
    }
    LimitedGrabbedJoint();
    if (pendulumTarget) {
        if (ikTarget) pendulumTarget->setParent(&ikTarget->transform(), false);
        pendulumTarget->setLocalPosition(Vec3(0.0f));
    }
    canPendulum = false;
}

}  // namespace snoozle
