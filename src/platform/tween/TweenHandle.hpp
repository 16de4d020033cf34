#pragma once
#include <cstdint>
#include <functional>

#include "platform/tween/TweenSlot.hpp"

namespace snoozle {

/// A caller's handle to a tween or sequence. It names a pool slot and its generation, so once
/// the tween has finished or been killed every call on it does nothing.
class TweenHandle {
  public:
    TweenHandle() = default;
    /// Wraps a key from the tween service.
    explicit TweenHandle(TweenKey key) : key_(key) {}

    /// Whether the tween still exists (it has neither finished nor been killed).
    bool isActive() const;
    /// Whether it exists and is not paused.
    bool isPlaying() const;
    /// Whether its delay is over and it has begun.
    bool hasStarted() const;
    /// Ends it: see TweenSystem::kill. Killing a dead tween does nothing.
    void kill(bool complete = false) const;
    /// Jumps to the end with the completion callbacks, then ends it.
    void complete() const;
    /// Its key in the tween service.
    TweenKey key() const { return key_; }

  protected:
    TweenSlot* slot() const;
    TweenExtras* extras() const;
    void setCallback(uint8_t bit, std::function<void()> fn) const;

    TweenKey key_;
};

}  // namespace snoozle
