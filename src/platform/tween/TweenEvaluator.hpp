#pragma once
#include "platform/tween/TweenSlot.hpp"

namespace snoozle {

/// Turns a tween's time into values on its target: start capture, the loop and ease maths and
/// the property writes. Holds no state of its own; everything lives in the slot.
class TweenEvaluator {
  public:
    /// Seconds of one run through every pass, delay excluded (infinite for endless loops).
    static double activeLength(const TweenSlot& s);
    /// Captures the start value (unless a from-value was given) and fixes the end value.
    static void capture(TweenSlot& s, TweenExtras& x);
    /// Writes the value at pos seconds after the delay (pos at the end gives the exact end).
    static void render(TweenSlot& s, TweenExtras& x, double pos);
    /// The property's current value.
    static Vec4 read(const TweenSlot& s, const TweenExtras& x);
    /// Writes a value to the property.
    static void write(const TweenSlot& s, const TweenExtras& x, const Vec4& v);

  private:
    static Vec4 valueAt(const TweenSlot& s, int pass, float eased);
    static Vec4 slerpAt(const TweenSlot& s, int pass, float eased);
    static Vec3 shakeOffset(const TweenSlot& s, TweenExtras& x, float fraction);
    static void drawShakeSegment(const TweenSlot& s, TweenExtras& x, int segments);
};

}  // namespace snoozle
