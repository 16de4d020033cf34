#pragma once
#include <functional>

#include "platform/tween/TweenControls.hpp"

namespace snoozle {

/// Handle to a timeline of tweens, nested sequences and callbacks that plays as one tween.
/// A child belongs to one sequence; put it in right after making it. Appending to a sequence
/// that has ended does nothing (the child then plays on its own).
class Sequence : public TweenControls<Sequence> {
  public:
    using TweenControls<Sequence>::TweenControls;

    /// Adds child at the current end of the timeline.
    Sequence& append(const TweenHandle& child);
    /// Adds child at the same time as the element appended, joined or inserted last.
    Sequence& join(const TweenHandle& child);
    /// Adds child at a time from the start of the timeline.
    Sequence& insert(float at, const TweenHandle& child);
    /// Moves everything later by child's length and puts child at the start.
    Sequence& prepend(const TweenHandle& child);
    /// Adds a gap at the end.
    Sequence& appendInterval(float seconds);
    /// Adds a gap at the start.
    Sequence& prependInterval(float seconds);
    /// Adds a callback at the current end.
    Sequence& appendCallback(std::function<void()> fn);
    /// Adds a callback at a time.
    Sequence& insertCallback(float at, std::function<void()> fn);
    /// Seconds of one pass of the timeline (0 for a dead handle).
    double duration() const;
};

}  // namespace snoozle
