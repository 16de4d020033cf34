/*
 * Fires a level point's sequence as the character passes it, and supplies the moves that sequences
 * are built from. onFrame() tests the position, InteractStateBehaviour() picks the sequence by
 * interactState, and the state classes call back into named steps here, such as stopCharacter()
 * and turnModelTo(). They share state through flags: isInteract guards the horizontal trigger,
 * isContinuePath keeps the slide running, and _followPath and canHold take the walk and the grip
 * away and give them back.
 */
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
#include "interaction/AquaParkState.hpp"
#include "interaction/BathState.hpp"
#include "interaction/BusState.hpp"
#include "interaction/CuffState.hpp"
#include "interaction/PeeLevelState.hpp"
#include "interaction/PeoplePaths.hpp"
#include "interaction/SubLevelEndState.hpp"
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
    // The interaction system is looked up on the rig's own object; with no controller, rig or
    // system the call does nothing.
    FullBodyIK* rig = pc ? pc->ikController.get() : nullptr;
    if (auto* limbs = rig ? rig->gameObject().getComponent<InteractionSystem>() : nullptr)
        limbs->setEnabled(allowed);
}

}  // namespace

SNOOZLE_REGISTER(HumanInteractStates);

void HumanInteractStates::describe(TypeBuilder<HumanInteractStates>& b) {
    using H = HumanInteractStates;
    // The ten names follow the enum's values 0 to 9 in order, so a state added there needs its
    // name at the same place here.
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
        .requiresChildrenOf("schoolBus", {PeoplePaths::kBusDoorOpen, PeoplePaths::kBusBoarding})
        .requireChildOf("cinematicCharacter", PeoplePaths::kOfficerModel)
        .method("CallEndLevel", &H::CallEndLevel)
        .method("EndLevelReactions", &H::EndLevelReactions)
        .method("EndLevelUI", &H::EndLevelUI)
        .method("TurnNormalState", &H::TurnNormalState)
        .method("KeepGoingLevel", &H::KeepGoingLevel);
}

void HumanInteractStates::onStart() {
    snoozleCharacter = scene().findFirst<SnoozleCharacter>();
    playerController = scene().findFirst<PlayerController>();
    // Arms the horizontal trigger; onFrame() clears it once the sequence has been started, so the
    // point fires there a single time.
    isInteract = true;
}

// ---------------------------------------------------------------------------------------------
// The trigger test

void HumanInteractStates::onFrame() {
    SnoozleCharacter* ch = snoozleCharacter.get();
    PlayerController* pc = playerController.get();
    if (!ch || !pc) return;
    const Vec3 here = transform().position(), at = ch->transform().position();
    // The axis is z while zMovementOpen is on, else x. The value turns negative once the character
    // is past the point: a point at 10 and a character at 10.2 give -0.2.
    distance = pc->zMovementOpen ? here.z - at.z : here.x - at.x;
    // The lower bound keeps a point left far behind, for instance one passed during a cinematic,
    // from firing late. A distance of exactly 0 does not fire yet.
    if (-kTriggerWindow < distance && distance < 0 && isInteract && !ch->playCinematic &&
        !pc->pathYTransportLevel) {
        InteractStateBehaviour();
        isInteract = false;
    }
    // During vertical transport height decides instead: a point at y 5 fires for a character at 5
    // or higher.
    if (pc->pathYTransportLevel && here.y - at.y <= 0) InteractStateCalculatorForYDirection();
    // Stands outside the trigger tests because the slide has to go on for many frames after the
    // trigger has fired.
    if (isContinuePath) MoveWithPath();
}

void HumanInteractStates::InteractStateCalculatorForYDirection() {
    InteractStateBehaviour();
    if (playerController) playerController->endVerticalTransport();
}

// The person reacts in every state, including Normal and Work, which do nothing more. The state
// objects are temporaries destroyed as soon as their call returns, so whatever they start must
// hold handles to the point and not to them.
void HumanInteractStates::InteractStateBehaviour() {
    reactPerson();
    switch (interactState) {
        case HumanInteractState::Normal:
        case HumanInteractState::Work:
            break;
        case HumanInteractState::Bath:
            BathState(*this).run();
            break;
        case HumanInteractState::GetOnTheBus:
            BusState(*this).run();
            break;
        case HumanInteractState::Cuff:
            CuffState(*this).run();
            break;
        case HumanInteractState::SubLevelEnd:
            SubLevelEndState(*this).run();
            break;
        case HumanInteractState::EndLevel:
            CallEndLevel();
            break;
        case HumanInteractState::AquaPark:
            AquaParkState(*this).run();
            break;
        case HumanInteractState::PeeLevel:
            PeeLevelState(*this).run();
            break;
        case HumanInteractState::PeeLevelController:
            PeeLevelState(*this).allow();
            break;
    }
}

// The person at the point answers the character passing by.
void HumanInteractStates::reactPerson() {
    if (person && !personTrigger.empty()) person->setTrigger(personTrigger);
    // With no person set, the point's own transform stands in as the speaker.
    if (!personLine.empty())
        LevelInterface::get().PersonSays(person ? person->transform() : transform(), personLine,
                                         personLineSeconds);
}

// ---------------------------------------------------------------------------------------------
// Named steps

void HumanInteractStates::copyConfetti() {
    if (!confetti) return;
    // The copy is placed 1.5 above the point and played, while confetti itself is left as it was
    // and can be copied again.
    GameObject& copy = scene().instantiate(*confetti);
    copy.transform().setPositionAndRotation(transform().position() + math::kUp * 1.5f,
                                            math::identity());
    copy.setActive(true);
    for (ParticleSystem* ps : copy.getComponentsInChildren<ParticleSystem>())
        ps->play();
}

// The lighter stop: unlike stopCharacterFully() it leaves pathSpeed and the limb interactions
// alone, so a caller that needs another speed sets it itself, as BathState and AquaParkState do.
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
    // Stays off until WaitThenGoOn() or TurnNormalState() switches it on again; a sequence that
    // lets the character go on must reach one of them.
    allowLimbInteractions(playerController.get(), false);
    playerController->ResetIKEffector();
    playerController->canHold = false;
}

// Shrinks just the handle marker under each target; the targets stay active, and null entries or
// targets without a marker are passed over.
void HumanInteractStates::hideLimbMarkers() {
    if (!snoozleCharacter) return;
    for (const Ref<GameObject>& target : snoozleCharacter->ikTargets)
        if (target)
            if (Transform* marker =
                    ChildPath::find(target->transform(), CharacterPaths::kHandleMarker))
                tween::scaleTo(*marker, 0.0f, 0.5f);
}

// Zero weight ends the effector's pull at once, while _ikEffector and its target stay as they are.
void HumanInteractStates::dropGrip() {
    if (playerController && playerController->_ikEffector)
        playerController->_ikEffector->positionWeight = 0;
}

void HumanInteractStates::setCharacterTrigger(const std::string& trigger) {
    if (snoozleCharacter && snoozleCharacter->_anim) snoozleCharacter->_anim->setTrigger(trigger);
}

// Looked up by path on each call and not cached; the result is null without a character or a
// matching child, so callers have to test it.
Transform* HumanInteractStates::model() const {
    return snoozleCharacter ? ChildPath::find(snoozleCharacter->transform(), CharacterPaths::kModel)
                            : nullptr;
}

// The model turns about its up axis; x and z are the character's quaternion components, near 0
// for an upright character.
void HumanInteractStates::turnModelTo(float y, float seconds, std::function<void()> then) {
    Transform* m = model();
    // Without a model, then is dropped uncalled, so a sequence chained on it goes no further.
    if (!m) return;
    const Quat q = snoozleCharacter->transform().rotation();
    Tween t = tween::localRotateTo(*m, Vec3(q.x, y, q.z), seconds);
    if (then) t.onComplete(std::move(then));
}

void HumanInteractStates::moveCharacterTo(const Vec3& goal, float seconds,
                                          std::function<void()> then) {
    // The same rule as in turnModelTo(): with no character to move, then is not called.
    if (!snoozleCharacter) return;
    Tween t = tween::moveTo(snoozleCharacter->transform(), goal, seconds);
    if (then) t.onComplete(std::move(then));
}

// ---------------------------------------------------------------------------------------------
// Walking on

void HumanInteractStates::KeepGoingLevel() {
    startRoutine(WaitThenGoOn(this));
}

Routine HumanInteractStates::WaitThenGoOn(HumanInteractStates* self) {
    // The character stays held for this second; afterwards the path, the grip and the limb
    // interactions come back together.
    co_await WaitSeconds{1};
    if (self->snoozleCharacter) self->snoozleCharacter->_followPath = true;
    if (self->playerController) self->playerController->canHold = true;
    allowLimbInteractions(self->playerController.get(), true);
}

// ---------------------------------------------------------------------------------------------
// The water slide

// Each frame of the slide: down the path while the character is behind the slide's end,
// then on to the next waypoint, then back to the player.
void HumanInteractStates::MoveWithPath() {
    SnoozleCharacter* ch = snoozleCharacter.get();
    if (!ch || !interactedObject) return;
    const float step = Time::fixedDeltaTime();
    if (ch->transform().position().x >= interactedObject->transform().position().x) {
        // The negative factor runs the slide back along the path at 0.6 of pathSpeed: with a speed
        // of 5 and a step of 0.02 the distance falls by 0.06.
        ch->_distanceTravelled += ch->pathSpeed * -0.6f * step;
        ch->PlaceOnPath(ch->_distanceTravelled);
    } else if (Transform* next = ChildPath::find(transform(), PeoplePaths::kSecondSpot)) {
        // The new goal counts at once for the comparison further down, and for the first branch
        // from the next frame.
        interactedObject = &next->gameObject();
    } else if (interactState == HumanInteractState::AquaPark) {
        // Reached only when the point has no second spot. Clearing the flag ends the calls from
        // onFrame(), and control then goes back to the player.
        isContinuePath = false;
        TurnNormalState();
    }
    // While the grip is withheld, the frame's work ends here. If TurnNormalState() has just given
    // it back, the same frame goes on to the last branch, which stores the checkpoint.
    if (!playerController || !playerController->canHold) return;
    if (ch->transform().position().x > interactedObject->transform().position().x) {
        ch->_distanceTravelled -= ch->pathSpeed * step;
        ch->PlaceOnPath(ch->_distanceTravelled);
    } else {
        ch->checkPoint = ch->_distanceTravelled;
        isContinuePath = false;
    }
}

// Gives back the walk, the grip and the limb interactions, and turns the model to zero local
// rotation, which undoes the slide's half turn.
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
    // Only the win event waits for endLevelEventDuration; the rest of this method goes on without
    // a pause.
    invoke("EndLevelUI", endLevelEventDuration);
    // Called before the fields below are written, so those writes override whatever the closing
    // scene puts in the same fields during the call.
    EndLevelReactions();
    StorePort::get().CloseOpenObjectsToClose();
    if (snoozleCharacter) {
        snoozleCharacter->_followPath = false;
        snoozleCharacter->pathSpeed = 0;
        // The checkpoint lies one unit below the point's x: a point at 40 gives 39.
        snoozleCharacter->checkPoint = transform().position().x - 1;
    }
    if (playerController) {
        playerController->canHold = false;
        playerController->zMovementOpen = false;
        // A pose level skips the reset, so its effector keeps the state it had at the finish.
        if (!playerController->poseLevel) playerController->ResetIKEffector();
    }
    LevelInterface::get().MarkLevelFinished();
    hideLimbMarkers();
    if (!animTrigger.empty()) setCharacterTrigger(animTrigger);
    Feedback::get().HeavyVibration();
}

void HumanInteractStates::EndLevelReactions() {
    if (!snoozleCharacter || !playerController) return;
    // Returning before the post means the event appears only when a closing scene is about to
    // start. The win event does not depend on it, as CallEndLevel() has scheduled that separately.
    if (!snoozleCharacter->cinematicTarget || !CinematicPort::present()) return;
    // Posted so scripts can wait for the closing scene to begin.
    EventTrace::post("BaseCinematic.EndGameCinematic");
    CinematicPort::get().EndGameCinematic(*snoozleCharacter, *playerController);
}

// Reached by name through the delay in CallEndLevel(), so a rename has to cover that string and
// the entry in describe().
void HumanInteractStates::EndLevelUI() {
    EventManager::WinEvent();
}

// Empty until the interactions keep their limb targets for the people (docs/seams.md).
std::vector<Ref<GameObject>> HumanInteractStates::InteractionLimbTargets() const {
    return {};
}

}  // namespace snoozle
