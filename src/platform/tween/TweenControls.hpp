#pragma once
#include <algorithm>
#include <functional>

#include "platform/core/Object.hpp"
#include "platform/tween/TweenHandle.hpp"

namespace snoozle {

/// The options that tweens and sequences share, as chainable calls returning the handle's own
/// type. Options are meant to be set right after creation; on a dead handle they do nothing.
template <class Self>
class TweenControls : public TweenHandle {
  public:
    using TweenHandle::TweenHandle;

    /// Seconds to wait before starting (once, not per loop).
    Self& setDelay(float seconds) {
        if (TweenSlot* s = slot()) s->delay = std::max(0.0f, seconds);
        return self();
    }
    /// Number of one-way passes (yoyo there and back is 2); -1 loops for ever.
    Self& setLoops(int passes, LoopType type = LoopType::Restart) {
        if (TweenSlot* s = slot()) {
            s->loops = passes < 0 ? -1 : std::max(1, passes);
            s->loopType = type;
        }
        return self();
    }
    /// Runs on unscaled time, so the time scale (even 0) does not touch it.
    Self& setRealTime(bool on = true) {
        if (TweenSlot* s = slot()) s->realTime = on;
        return self();
    }
    /// An id for TweenSystem::killById.
    Self& setId(int64_t id) {
        if (TweenSlot* s = slot()) s->id = id;
        return self();
    }
    /// Ties the tween to an object: killAll(target) reaches it and it dies with the object.
    Self& setTarget(const Object& target) {
        if (TweenSlot* s = slot()) s->target = target.handle();
        return self();
    }
    /// Runs once, at the first update after the delay, after the start value is captured.
    Self& onStart(std::function<void()> fn) { return callback(kTweenOnStart, std::move(fn)); }
    /// Runs after every update that wrote a value, the last one included.
    Self& onUpdate(std::function<void()> fn) { return callback(kTweenOnUpdate, std::move(fn)); }
    /// Runs when the last pass ends, after the exact end value and the last update callback.
    Self& onComplete(std::function<void()> fn) { return callback(kTweenOnComplete, std::move(fn)); }
    /// Runs when the tween ends by completing or by kill(); never when its target is
    /// destroyed or its scene unloads.
    Self& onKill(std::function<void()> fn) { return callback(kTweenOnKill, std::move(fn)); }
    /// Stops updating until play().
    Self& pause() {
        if (TweenSlot* s = slot()) s->paused = true;
        return self();
    }
    /// Resumes after pause().
    Self& play() {
        if (TweenSlot* s = slot()) s->paused = false;
        return self();
    }

  private:
    Self& callback(uint8_t bit, std::function<void()> fn) {
        setCallback(bit, std::move(fn));
        return self();
    }
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace snoozle
