/*
 * Looks the stored key up in the running tween service on each call, so a handle holds no pointer
 * that could dangle. Without an engine, or once the key is stale, queries answer false and
 * commands do nothing. Ending a tween is left to the service, while callbacks go straight into the
 * tween's cold data.
 */
#include "platform/tween/TweenHandle.hpp"

#include "platform/tween/TweenSystem.hpp"

namespace snoozle {

TweenSlot* TweenHandle::slot() const {
    TweenSystem* system = TweenSystem::running();
    return system ? system->find(key_) : nullptr;
}

TweenExtras* TweenHandle::extras() const {
    TweenSystem* system = TweenSystem::running();
    return system ? system->extras(key_) : nullptr;
}

bool TweenHandle::isActive() const {
    return slot() != nullptr;
}

bool TweenHandle::isPlaying() const {
    const TweenSlot* s = slot();
    return s && !s->paused;
}

bool TweenHandle::hasStarted() const {
    const TweenSlot* s = slot();
    return s && s->started;
}

void TweenHandle::kill(bool complete) const {
    if (TweenSystem* system = TweenSystem::running()) system->kill(key_, complete);
}

void TweenHandle::complete() const {
    if (TweenSystem* system = TweenSystem::running()) system->complete(key_);
}

void TweenHandle::setCallback(uint8_t bit, std::function<void()> fn) const {
    TweenSlot* s = slot();
    if (!s) return;
    TweenExtras& x = *extras();
    std::function<void()>& target = bit == kTweenOnStart      ? x.onStart
                                    : bit == kTweenOnUpdate   ? x.onUpdate
                                    : bit == kTweenOnComplete ? x.onComplete
                                                              : x.onKill;
    target = std::move(fn);
    // The bit mirrors whether a function is set: TweenSystem::fire tests it before touching the
    // extras, so an empty function switches the callback off.
    if (target)
        s->callbacks |= bit;
    else
        s->callbacks &= static_cast<uint8_t>(~bit);
}

}  // namespace snoozle
