/*
 * Plays the arrest in stages joined by tween callbacks: run() moves the officer's hand,
 * cuffCharacter() brings the character's hands to the cuffs, and cuffsClosed() shows the cuffs,
 * plays the sound and, unless isContinue is set, ends the level. run() stops the character, and
 * with isContinue starts the timer to walk on, without waiting for the hands.
 */
#include "interaction/CuffState.hpp"

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/ChildPath.hpp"
#include "core/Tags.hpp"
#include "core/ports/Feedback.hpp"
#include "core/ports/LevelInterface.hpp"
#include "interaction/HumanInteractStates.hpp"
#include "interaction/PeoplePaths.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/rig/FullBodyIK.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

void CuffState::run() {
    PlayerController* pc = h_.playerController.get();
    if (!h_.snoozleCharacter || !pc) return;
    h_.snoozleCharacter->checkPoint = h_.snoozleCharacter->_distanceTravelled;
    pc->isCuffedAnyMore = true;
    FullBodyIK* officer = nullptr;
    if (h_.cinematicCharacter)
        if (Transform* ikModel =
                ChildPath::find(h_.cinematicCharacter->transform(), PeoplePaths::kOfficerModel))
            officer = ikModel->gameObject().getComponentInChildren<FullBodyIK>(true);
    if (officer) {
        // The tweens below outlive this call, so they capture this handle and test it on each step
        // instead of keeping a plain reference into the rig.
        const EffectorRef hand = officer->ref(EffectorId::RightHand);
        hand->target = pc->cuffTarget;
        Ref<HumanInteractStates> self(&h_);
        // A weight going from 0 to 1 in a second draws the hand onto its target; its release over
        // the next 0.5 s overlaps the start of cuffCharacter().
        tween::virtualFloat(0, 1, 1, [hand](float w) {
            if (hand) hand->positionWeight = w;
        }).onComplete([self, hand] {
            tween::virtualFloat(1, 0, 0.5f, [hand](float w) {
                if (hand) hand->positionWeight = w;
            });
            if (self) CuffState(*self).cuffCharacter();
        });
    }
    // The stop has to come first, because KeepGoingLevel() gives the path, the grip and the limb
    // interactions back a second later.
    h_.stopCharacterFully();
    if (h_.isContinue) h_.KeepGoingLevel();
}

void CuffState::cuffCharacter() {
    if (Transform* balloon = LevelInterface::get().CinematicSpeechBalloon()) {
        if (h_.cinematicCharacter)
            LevelInterface::get().PlaceBalloonOver(h_.cinematicCharacter->transform().position() +
                                                   math::kUp * 3.3f);
        // Both tweens are made now and kept apart by their delays: the balloon grows from 0.5 to 1
        // s, stands, and shrinks from 2.5 to 3 s.
        tween::scaleTo(*balloon, 1.0f, 0.5f).setDelay(0.5f);
        tween::scaleTo(*balloon, 0.0f, 0.5f).setDelay(2.5f);
    }
    PlayerController* pc = h_.playerController.get();
    FullBodyIK* rig = pc ? pc->ikController.get() : nullptr;
    if (!rig) return;
    Transform* cuffs = h_.cuffTarget ? &h_.cuffTarget->transform() : nullptr;
    rig->effector(EffectorId::LeftHand).target = cuffs;
    rig->effector(EffectorId::RightHand).target = cuffs;
    // dropGrip() zeroes the weight of whatever _ikEffector names; pointing it at the left foot
    // keeps that away from the hands being cuffed.
    pc->_ikEffector = rig->ref(EffectorId::LeftFoot);
    const EffectorRef left = rig->ref(EffectorId::LeftHand);
    const EffectorRef right = rig->ref(EffectorId::RightHand);
    Ref<HumanInteractStates> self(&h_);
    tween::virtualFloat(0, 1, 1, [left, right](float w) {
        if (left) left->positionWeight = w;
        if (right) right->positionWeight = w;
    }).onComplete([self] {
        if (self) CuffState(*self).cuffsClosed();
    });
    for (const Ref<GameObject>& target : h_.InteractionLimbTargets()) {
        const Transform* parent = target ? target->transform().parent() : nullptr;
        if (parent && (parent->gameObject().compareTag(Tags::kLeftHand) ||
                       parent->gameObject().compareTag(Tags::kRightHand)))
            target->setActive(false);
    }
}

void CuffState::cuffsClosed() {
    if (h_.cuffTarget) h_.cuffTarget->setActive(true);
    // With isContinue, run() has already scheduled the walk onward, and ending the level here
    // would stop the character again.
    if (!h_.isContinue) h_.CallEndLevel();
    if (h_.snoozleCharacter && h_.snoozleCharacter->playAudio)
        if (AudioSource* source = h_.scene().findFirst<AudioSource>())
            Feedback::get().PlaySound(*source, h_.audio);
}

}  // namespace snoozle
