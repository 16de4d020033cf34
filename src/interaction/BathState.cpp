/*
 * Runs the bath as a chain of tweens on the point's character. run() halts and re-dresses it, and
 * the end of the model's turn calls moves(), which schedules the walk, the shower and the dance
 * together by means of delays. Callbacks test their handle to the point, which may be gone by the
 * time they run.
 */
#include "interaction/BathState.hpp"

#include "character/CharacterPaths.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/ChildPath.hpp"
#include "core/ports/LevelInterface.hpp"
#include "interaction/HumanInteractStates.hpp"
#include "interaction/PeoplePaths.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

void BathState::run() {
    if (!h_.snoozleCharacter) return;
    h_.snoozleCharacter->pathSpeed = 1;
    h_.stopCharacter();
    h_.dropGrip();
    if (Transform* first = ChildPath::find(h_.transform(), PeoplePaths::kFirstSpot))
        h_.interactedObject = &first->gameObject();
    h_.hideLimbMarkers();
    changeClothes();
    h_.setCharacterTrigger("NormalWalk");
    // The callback builds a new BathState because a captured this would dangle by then. Without a
    // model the turn never starts, and moves() is not reached.
    h_.turnModelTo(-180, 1, [self = Ref<HumanInteractStates>(&h_)] {
        if (self) BathState(*self).moves();
    });
}

// The character's regular skins and costumes are switched off and the first costume put on.
void BathState::changeClothes() {
    Transform* skins = h_.snoozleCharacter ? ChildPath::find(h_.snoozleCharacter->transform(),
                                                             CharacterPaths::kSkins)
                                           : nullptr;
    if (!skins) return;
    // Everything in the first two groups goes off before the one costume goes on; the other order
    // could hide the costume again if it belongs to one of them.
    for (int group = 0; group < 2; ++group)
        if (Transform* g = skins->childOrNull(group))
            for (int i = 0; i < g->childCount(); ++i)
                g->child(i).gameObject().setActive(false);
    if (Transform* first = ChildPath::find(*skins, PeoplePaths::kFirstCostume))
        first->gameObject().setActive(true);
}

void BathState::moves() {
    Ref<HumanInteractStates> self(&h_);
    Transform* spot0 = ChildPath::find(h_.transform(), PeoplePaths::kFirstSpot);
    Transform* spot1 = ChildPath::find(h_.transform(), PeoplePaths::kSecondSpot);
    if (!h_.snoozleCharacter || !spot0 || !spot1) return;
    Transform& body = h_.snoozleCharacter->transform();
    // Times from here: walk from 0.5 to 2 s, shower until 6 s, walk to the second spot from 6 to 9
    // s, then dance. The first walk must end before the second begins, or two tweens would pull at
    // the same transform.
    tween::moveTo(body, spot0->position(), 1.5f).setDelay(0.5f).onComplete([self] {
        if (!self || !self->snoozleCharacter) return;
        if (const Ref<GameObject>& fx = self->snoozleCharacter->characterParticle)
            tween::scaleTo(fx->transform(), 0.0f, 1);
        self->setCharacterTrigger("SkinnyGuyShower");
        self->turnModelTo(-90, 1);
    });
    if (Transform* m = h_.model())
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
        // Looking along the line from camera to canvas points the canvas's forward axis away from
        // the viewer.
        if (const Camera* cam = Camera::main())
            canvas->setRotation(
                math::lookRotation(canvas->position() - cam->transform().position()));
        canvas->setPosition(m->position() + math::kUp * 4.0f - math::kRight);
    });
}

}  // namespace snoozle
