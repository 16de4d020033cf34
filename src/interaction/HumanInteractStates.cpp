#include "interaction/HumanInteractStates.hpp"

#include "character/CharacterPaths.hpp"
#include "character/IK_Target.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/ChildPath.hpp"
#include "core/EventManager.hpp"
#include "core/Tags.hpp"
#include "core/ports/CinematicPort.hpp"
#include "core/ports/Feedback.hpp"
#include "core/ports/LevelInterface.hpp"
#include "core/ports/StorePort.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/rig/FullBodyIK.hpp"
#include "platform/rig/InteractionSystem.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {
namespace {

// While a state holds the character still, no prop may take its limbs: a reach paused on a far
// object keeps its effector at full weight, and the full-body IK would drag the hips, and the
// puppet mapped onto them, away from a character that no longer walks after them.
void allowLimbInteractions(const PlayerController* pc, bool allowed) {
    FullBodyIK* rig = pc ? pc->ikController.get() : nullptr;
    if (auto* limbs = rig ? rig->gameObject().getComponent<InteractionSystem>() : nullptr)
        limbs->setEnabled(allowed);
}

}  // namespace

SNOOZLE_REGISTER(HumanInteractStates);

void HumanInteractStates::describe(TypeBuilder<HumanInteractStates>& b) {
    using H = HumanInteractStates;
    b.enumNames<HumanInteractState>({"Normal", "Bath", "Work", "GetOnTheBus", "Cuff", "SubLevelEnd",
                                     "EndLevel", "AquaPark", "PeeLevel", "PeeLevelController"})
        .field("interactState", &H::interactState)
        .field("isContinue", &H::isContinue)
        .field("endLevelEventDuration", &H::endLevelEventDuration)
        .field("shower", &H::shower)
        .field("door", &H::door)
        .field("schoolBus", &H::schoolBus)
        .field("schoolBusDoor", &H::schoolBusDoor)
        .field("cuffTarget", &H::cuffTarget)
        .field("confetti", &H::confetti)
        .field("cinematicCharacter", &H::cinematicCharacter)
        .field("diveTransforms", &H::diveTransforms)
        .field("relatedInteract", &H::relatedInteract)
        .field("audio", &H::audio)
        .field("animTrigger", &H::animTrigger)
        .field("inJail", &H::inJail)
        .field("inClass", &H::inClass)
        .field("inDentist", &H::inDentist)
        .field("inBossRoom", &H::inBossRoom)
        .field("inPark", &H::inPark)
        .field("inParty", &H::inParty)
        .field("inHospital", &H::inHospital)
        .field("isTutorial", &H::isTutorial)
        .field("isKitchen", &H::isKitchen)
        .field("person", &H::person)
        .field("personTrigger", &H::personTrigger)
        .field("personLine", &H::personLine)
        .field("personLineSeconds", &H::personLineSeconds)
        .method("CallEndLevel", &H::CallEndLevel)
        .method("EndLevelReactions", &H::EndLevelReactions)
        .method("EndLevelUI", &H::EndLevelUI)
        .method("TurnNormalState", &H::TurnNormalState)
        .method("KeepGoingLevel", &H::KeepGoingLevel);
}

void HumanInteractStates::onStart() {
    snoozleCharacter = scene().findFirst<SnoozleCharacter>();
    playerController = scene().findFirst<PlayerController>();
    isInteract = true;
}

// ---------------------------------------------------------------------------------------------
// The trigger test

void HumanInteractStates::onFrame() {
    SnoozleCharacter* ch = snoozleCharacter.get();
    PlayerController* pc = playerController.get();
    if (!ch || !pc) return;
    const Vec3 here = transform().position(), at = ch->transform().position();
    distance = pc->zMovementOpen ? here.z - at.z : here.x - at.x;
    if (-kTriggerWindow < distance && distance < 0 && isInteract && !ch->playCinematic &&
        !pc->pathYTransportLevel) {
        InteractStateBehaviour();
        isInteract = false;
    }
    if (pc->pathYTransportLevel && here.y - at.y <= 0) InteractStateCalculatorForYDirection();
    if (isContinuePath) MoveWithPath();
}

void HumanInteractStates::InteractStateCalculatorForYDirection() {
    InteractStateBehaviour();
    if (playerController) playerController->endVerticalTransport();
}

void HumanInteractStates::InteractStateBehaviour() {
    reactPerson();
    switch (interactState) {
        case HumanInteractState::Normal:
        case HumanInteractState::Work:
            break;
        case HumanInteractState::Bath:
            bathState();
            break;
        case HumanInteractState::GetOnTheBus:
            busState();
            break;
        case HumanInteractState::Cuff:
            cuffState();
            break;
        case HumanInteractState::SubLevelEnd:
            subLevelEndState();
            break;
        case HumanInteractState::EndLevel:
            CallEndLevel();
            break;
        case HumanInteractState::AquaPark:
            aquaParkState();
            break;
        case HumanInteractState::PeeLevel:
            peeLevelState();
            break;
        case HumanInteractState::PeeLevelController:
            if (snoozleCharacter) snoozleCharacter->canPee = true;
            if (relatedInteract) relatedInteract->isInteract = true;
            break;
    }
}

// The person at the point answers the character passing by.
void HumanInteractStates::reactPerson() {
    if (person && !personTrigger.empty()) person->setTrigger(personTrigger);
    if (!personLine.empty())
        LevelInterface::get().PersonSays(person ? person->transform() : transform(), personLine,
                                         personLineSeconds);
}

// ---------------------------------------------------------------------------------------------
// Named steps

void HumanInteractStates::copyConfetti() {
    if (!confetti) return;
    GameObject& copy = scene().instantiate(*confetti);
    copy.transform().setPositionAndRotation(transform().position() + math::kUp * 1.5f,
                                            math::identity());
    copy.setActive(true);
    for (ParticleSystem* ps : copy.getComponentsInChildren<ParticleSystem>())
        ps->play();
}

void HumanInteractStates::stopCharacter() {
    if (snoozleCharacter) snoozleCharacter->_followPath = false;
    if (!playerController) return;
    playerController->canHold = false;
    playerController->ResetIKEffector();
}

void HumanInteractStates::stopCharacterFully() {
    if (snoozleCharacter) {
        snoozleCharacter->pathSpeed = 0;
        snoozleCharacter->_followPath = false;
    }
    if (!playerController) return;
    allowLimbInteractions(playerController.get(), false);
    playerController->ResetIKEffector();
    playerController->canHold = false;
}

void HumanInteractStates::hideLimbMarkers() {
    if (!snoozleCharacter) return;
    for (const Ref<GameObject>& target : snoozleCharacter->ikTargets)
        if (target)
            if (Transform* marker =
                    ChildPath::find(target->transform(), CharacterPaths::kHandleMarker))
                tween::scaleTo(*marker, 0.0f, 0.5f);
}

void HumanInteractStates::dropGrip() {
    if (playerController && playerController->_ikEffector)
        playerController->_ikEffector->positionWeight = 0;
}

void HumanInteractStates::setCharacterTrigger(const std::string& trigger) {
    if (snoozleCharacter && snoozleCharacter->_anim) snoozleCharacter->_anim->setTrigger(trigger);
}

Transform* HumanInteractStates::model() const {
    return snoozleCharacter ? ChildPath::find(snoozleCharacter->transform(), CharacterPaths::kModel)
                            : nullptr;
}

// The model turns about its up axis; x and z are the character's quaternion components, near 0
// for an upright character.
void HumanInteractStates::turnModelTo(float y, float seconds, std::function<void()> then) {
    Transform* m = model();
    if (!m) return;
    const Quat q = snoozleCharacter->transform().rotation();
    Tween t = tween::localRotateTo(*m, Vec3(q.x, y, q.z), seconds);
    if (then) t.onComplete(std::move(then));
}

void HumanInteractStates::moveCharacterTo(const Vec3& goal, float seconds,
                                          std::function<void()> then) {
    if (!snoozleCharacter) return;
    Tween t = tween::moveTo(snoozleCharacter->transform(), goal, seconds);
    if (then) t.onComplete(std::move(then));
}

// ---------------------------------------------------------------------------------------------
// Bath: a shower, then a dance

void HumanInteractStates::bathState() {
    if (!snoozleCharacter) return;
    snoozleCharacter->pathSpeed = 1;
    stopCharacter();
    dropGrip();
    if (Transform* first = transform().childOrNull(0)) interactedObject = &first->gameObject();
    hideLimbMarkers();
    changeClothes();
    setCharacterTrigger("NormalWalk");
    turnModelTo(-180, 1, [self = Ref<HumanInteractStates>(this)] {
        if (self) self->bathMoves();
    });
}

// The character's regular skins and costumes are switched off and the first costume put on.
void HumanInteractStates::changeClothes() {
    Transform* skins = snoozleCharacter
                           ? ChildPath::find(snoozleCharacter->transform(), CharacterPaths::kSkins)
                           : nullptr;
    if (!skins) return;
    for (int group = 0; group < 2; ++group)
        if (Transform* g = skins->childOrNull(group))
            for (int i = 0; i < g->childCount(); ++i)
                g->child(i).gameObject().setActive(false);
    if (Transform* extra = skins->childOrNull(1))
        if (Transform* first = extra->childOrNull(0)) first->gameObject().setActive(true);
}

void HumanInteractStates::bathMoves() {
    Ref<HumanInteractStates> self(this);
    Transform* spot0 = transform().childOrNull(0);
    Transform* spot1 = transform().childOrNull(1);
    if (!snoozleCharacter || !spot0 || !spot1) return;
    Transform& body = snoozleCharacter->transform();
    tween::moveTo(body, spot0->position(), 1.5f).setDelay(0.5f).onComplete([self] {
        if (!self || !self->snoozleCharacter) return;
        if (const Ref<GameObject>& fx = self->snoozleCharacter->characterParticle)
            tween::scaleTo(fx->transform(), 0.0f, 1);
        self->setCharacterTrigger("SkinnyGuyShower");
        self->turnModelTo(-90, 1);
    });
    if (Transform* m = model())
        tween::localRotateTo(*m, Vec3(0, -180, 0), 0.5f).setDelay(6).onComplete([self] {
            if (self) self->setCharacterTrigger("NormalWalk");
        });
    tween::moveTo(body, spot1->position(), 3).setDelay(6).onComplete([self] {
        if (!self) return;
        self->turnModelTo(0, 0.5f);
        self->setCharacterTrigger("NormalDance");
        Transform* canvas = LevelInterface::get().CharacterSpeechCanvas();
        Transform* m = self->model();
        if (!canvas || !m) return;
        if (const Camera* cam = Camera::main())
            canvas->setRotation(
                math::lookRotation(canvas->position() - cam->transform().position()));
        canvas->setPosition(m->position() + math::kUp * 4.0f - math::kRight);
    });
}

// ---------------------------------------------------------------------------------------------
// Get on the bus

void HumanInteractStates::busState() {
    copyConfetti();
    stopCharacter();
    dropGrip();
    hideLimbMarkers();
    Ref<HumanInteractStates> self(this);
    turnModelTo(180, 1, [self] {
        if (self) self->setCharacterTrigger("Idle");
    });
    if (!schoolBus) return;
    tween::moveZTo(schoolBus->transform(), -1, 3).onComplete([self] {
        if (!self || !self->schoolBus) return;
        Transform* boarding = self->schoolBus->transform().childOrNull(2);
        if (!boarding) return;
        self->setCharacterTrigger("NormalWalk");
        self->moveCharacterTo(boarding->position(), 1.5f, [self] {
            if (!self || !self->schoolBus || !self->schoolBusDoor) return;
            Transform* open = self->schoolBus->transform().childOrNull(0);
            if (!open) return;
            tween::moveTo(self->schoolBusDoor->transform(), open->position(), 0.5f)
                .onComplete([self] {
                    if (!self || !self->schoolBus || !self->snoozleCharacter) return;
                    Transform& bus = self->schoolBus->transform();
                    self->snoozleCharacter->transform().setParent(&bus, true);
                    tween::moveZTo(bus, 17, 3);
                    if (Transform* canvas = LevelInterface::get().CharacterSpeechCanvas())
                        canvas->gameObject().setActive(false);
                });
        });
    });
}

// ---------------------------------------------------------------------------------------------
// Cuff: the officer reaches for the cuffs, the character's hands follow, the cuffs close

void HumanInteractStates::cuffState() {
    if (!snoozleCharacter || !playerController) return;
    snoozleCharacter->checkPoint = snoozleCharacter->_distanceTravelled;
    playerController->isCuffedAnyMore = true;
    FullBodyIK* officer = nullptr;
    if (cinematicCharacter)
        if (Transform* ikModel = cinematicCharacter->transform().childOrNull(0))
            officer = ikModel->gameObject().getComponentInChildren<FullBodyIK>(true);
    if (officer) {
        const EffectorRef hand = officer->ref(EffectorId::RightHand);
        hand->target = playerController->cuffTarget;
        Ref<HumanInteractStates> self(this);
        tween::virtualFloat(0, 1, 1, [hand](float w) {
            if (hand) hand->positionWeight = w;
        }).onComplete([self, hand] {
            tween::virtualFloat(1, 0, 0.5f, [hand](float w) {
                if (hand) hand->positionWeight = w;
            });
            if (self) self->cuffCharacter();
        });
    }
    stopCharacterFully();
    if (isContinue) KeepGoingLevel();
}

void HumanInteractStates::cuffCharacter() {
    if (Transform* balloon = LevelInterface::get().CinematicSpeechBalloon()) {
        if (cinematicCharacter)
            LevelInterface::get().PlaceBalloonOver(cinematicCharacter->transform().position() +
                                                   math::kUp * 3.3f);
        tween::scaleTo(*balloon, 1.0f, 0.5f).setDelay(0.5f);
        tween::scaleTo(*balloon, 0.0f, 0.5f).setDelay(2.5f);
    }
    FullBodyIK* rig = playerController ? playerController->ikController.get() : nullptr;
    if (!rig) return;
    Transform* cuffs = cuffTarget ? &cuffTarget->transform() : nullptr;
    rig->effector(EffectorId::LeftHand).target = cuffs;
    rig->effector(EffectorId::RightHand).target = cuffs;
    playerController->_ikEffector = rig->ref(EffectorId::LeftFoot);
    const EffectorRef left = rig->ref(EffectorId::LeftHand);
    const EffectorRef right = rig->ref(EffectorId::RightHand);
    Ref<HumanInteractStates> self(this);
    tween::virtualFloat(0, 1, 1, [left, right](float w) {
        if (left) left->positionWeight = w;
        if (right) right->positionWeight = w;
    }).onComplete([self] {
        if (self) self->cuffsClosed();
    });
    for (const Ref<GameObject>& target : InteractionLimbTargets()) {
        const Transform* parent = target ? target->transform().parent() : nullptr;
        if (parent && (parent->gameObject().compareTag(Tags::kLeftHand) ||
                       parent->gameObject().compareTag(Tags::kRightHand)))
            target->setActive(false);
    }
}

void HumanInteractStates::cuffsClosed() {
    if (cuffTarget) cuffTarget->setActive(true);
    if (!isContinue) CallEndLevel();
    if (snoozleCharacter && snoozleCharacter->playAudio)
        if (AudioSource* source = scene().findFirst<AudioSource>())
            Feedback::get().PlaySound(*source, audio);
}

void HumanInteractStates::KeepGoingLevel() {
    startRoutine(WaitThenGoOn(this));
}

Routine HumanInteractStates::WaitThenGoOn(HumanInteractStates* self) {
    co_await WaitSeconds{1};
    if (self->snoozleCharacter) self->snoozleCharacter->_followPath = true;
    if (self->playerController) self->playerController->canHold = true;
    allowLimbInteractions(self->playerController.get(), true);
}

// ---------------------------------------------------------------------------------------------
// Sub-level end, water slide, pool

void HumanInteractStates::subLevelEndState() {
    if (snoozleCharacter) snoozleCharacter->checkPoint = snoozleCharacter->_distanceTravelled;
    if (door)
        if (auto* mesh = door->getComponentInChildren<SkinnedMeshRenderer>(true)) {
            Ref<SkinnedMeshRenderer> shape(mesh);
            tween::virtualFloat(100, 0, 1, [shape](float w) {
                if (shape) shape->setBlendShapeWeight(0, w);
            });
        }
    if (isContinue) return;
    stopCharacterFully();
    EventManager::OnSubNextLevelEvent();
}

void HumanInteractStates::aquaParkState() {
    if (Transform* first = transform().childOrNull(0)) interactedObject = &first->gameObject();
    stopCharacter();
    if (!snoozleCharacter) return;
    snoozleCharacter->pathSpeed = 0;
    Ref<HumanInteractStates> self(this);
    if (Transform* m = model())
        tween::localRotateTo(*m, Vec3(0, -180, 0), 0.6f).onComplete([self] {
            if (self) self->isContinuePath = true;
        });
    Ref<SnoozleCharacter> ch = snoozleCharacter;
    tween::virtualFloat(0, 5, 3, [ch](float v) {
        if (ch) ch->pathSpeed = v;
    }).setDelay(0.3f);
}

void HumanInteractStates::peeLevelState() {
    if (!snoozleCharacter || !snoozleCharacter->canPee || diveTransforms.size() < 3) return;
    for (size_t i = 0; i < 3; ++i)
        if (!diveTransforms[i]) return;
    setCharacterTrigger("Walk");
    if (playerController) playerController->canHold = false;
    snoozleCharacter->_followPath = false;
    Ref<HumanInteractStates> self(this);
    auto spot = [self](size_t i) { return self->diveTransforms[i]->position(); };
    moveCharacterTo(spot(0), 2, [self, spot] {
        if (!self || !self->snoozleCharacter) return;
        self->setCharacterTrigger("Dive");
        tween::moveTo(self->snoozleCharacter->transform(), spot(1), 1)
            .setDelay(1.5f)
            .onComplete([self, spot] {
                if (!self || !self->snoozleCharacter) return;
                self->setCharacterTrigger("Sad");
                tween::moveTo(self->snoozleCharacter->transform(), spot(2), 2)
                    .setDelay(1)
                    .onComplete([self] {
                        EventManager::LoseEvent();
                        if (self) self->EndLevelReactions();
                    });
            });
    });
}

// Each frame of the slide: down the path while the character is behind the slide's end,
// then on to the next waypoint, then back to the player.
void HumanInteractStates::MoveWithPath() {
    SnoozleCharacter* ch = snoozleCharacter.get();
    if (!ch || !interactedObject) return;
    const float step = Time::fixedDeltaTime();
    if (ch->transform().position().x >= interactedObject->transform().position().x) {
        ch->_distanceTravelled += ch->pathSpeed * -0.6f * step;
        ch->PlaceOnPath(ch->_distanceTravelled);
    } else if (transform().childCount() > 1) {
        interactedObject = &transform().child(1).gameObject();
    } else if (interactState == HumanInteractState::AquaPark) {
        isContinuePath = false;
        TurnNormalState();
    }
    if (!playerController || !playerController->canHold) return;
    if (ch->transform().position().x > interactedObject->transform().position().x) {
        ch->_distanceTravelled -= ch->pathSpeed * step;
        ch->PlaceOnPath(ch->_distanceTravelled);
    } else {
        ch->checkPoint = ch->_distanceTravelled;
        isContinuePath = false;
    }
}

void HumanInteractStates::TurnNormalState() {
    if (snoozleCharacter) snoozleCharacter->_followPath = true;
    if (playerController) playerController->canHold = true;
    allowLimbInteractions(playerController.get(), true);
    if (Transform* m = model()) tween::localRotateTo(*m, Vec3(0, 0, 0), 0.6f);
}

// ---------------------------------------------------------------------------------------------
// The end of a level

void HumanInteractStates::CallEndLevel() {
    copyConfetti();
    invoke("EndLevelUI", endLevelEventDuration);
    EndLevelReactions();
    StorePort::get().CloseOpenObjectsToClose();
    if (snoozleCharacter) {
        snoozleCharacter->_followPath = false;
        snoozleCharacter->pathSpeed = 0;
        snoozleCharacter->checkPoint = transform().position().x - 1;
    }
    if (playerController) {
        playerController->canHold = false;
        playerController->zMovementOpen = false;
        if (!playerController->poseLevel) playerController->ResetIKEffector();
    }
    LevelInterface::get().MarkLevelFinished();
    hideLimbMarkers();
    if (!animTrigger.empty()) setCharacterTrigger(animTrigger);
    Feedback::get().HeavyVibration();
}

void HumanInteractStates::EndLevelReactions() {
    if (!snoozleCharacter || !playerController) return;
    if (!snoozleCharacter->cinematicTarget || !CinematicPort::present()) return;
    // Posted so scripts can wait for the closing scene to begin.
    EventTrace::post("BaseCinematic.EndGameCinematic");
    CinematicPort::get().EndGameCinematic(*snoozleCharacter, *playerController);
}

void HumanInteractStates::EndLevelUI() {
    EventManager::WinEvent();
}

// Empty until the interactions keep their limb targets for the people (docs/seams.md).
std::vector<Ref<GameObject>> HumanInteractStates::InteractionLimbTargets() const {
    return {};
}

}  // namespace snoozle
