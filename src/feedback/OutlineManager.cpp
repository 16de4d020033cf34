/*
 * Collects the scene's outlines at start, recolours them and switches off those on throwable
 * objects as the test flags ask. On its first frame it decides once whether the outlines pulse; if
 * so, an endless tween writes one shared width to the collected list.
 */
#include "feedback/OutlineManager.hpp"

#include "character/SnoozleCharacter.hpp"
#include "core/Tags.hpp"
#include "core/ports/AbTestPort.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Outline.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {

SNOOZLE_REGISTER(OutlineManager);

void OutlineManager::describe(TypeBuilder<OutlineManager>& b) {
    using C = OutlineManager;
    b.field("changeColor", &C::changeColor)
        .field("outlineColor", &C::outlineColor)
        .method("SetupAbTestValuesOne", &C::SetupAbTestValuesOne);
}

void OutlineManager::SetupAbTestValuesOne() {
    // The flag replaces whatever changeColor the scene stored, and onStart calls this before the
    // colour is used.
    changeColor = AbTestPort::get().flags.areOutlinesOrange;
}

void OutlineManager::onStart() {
    SetupAbTestValuesOne();
    // Emptying both lists first keeps a repeated start from listing an outline twice.
    levelOutlinables.clear();
    throwObjectOutlinables.clear();
    for (Outline* o : scene().findAll<Outline>(true)) {
        levelOutlinables.emplace_back(o);
        if (changeColor) o->setColors(outlineColor);
        if (o->gameObject().compareTag(Tags::kThrowObject)) throwObjectOutlinables.emplace_back(o);
    }
    if (!AbTestPort::get().flags.grabObjectsBeforCharacter) return;
    for (const Ref<Outline>& o : throwObjectOutlinables)
        if (o) o->setEnabled(false);
}

void OutlineManager::onFrame() {
    if (pulseChecked_) return;
    pulseChecked_ = true;
    const auto* ch = scene().findFirst<SnoozleCharacter>();
    // Either source is enough: the character's own setting or the flag, which also works in a
    // scene with no character.
    if ((ch && ch->canOutlinePulsate) || AbTestPort::get().flags.outlinePulsate) startPulse();
}

void OutlineManager::startPulse() {
    pulsing_ = true;
    Ref<OutlineManager> self(this);
    // The width goes from 1 to 6 in 0.7 s and back in another 0.7 s, so a full pulse takes 1.4 s.
    // The references are checked at each step because the manager or an outline may be destroyed
    // while the tween runs.
    tween::virtualFloat(1, 6, 0.7f,
                        [self](float width) {
                            if (!self) return;
                            for (const Ref<Outline>& o : self->levelOutlinables)
                                if (o) o->width = width;
                        })
        .setLoops(-1, LoopType::Yoyo)
        .setTarget(*this);
}

}  // namespace snoozle
