#pragma once
#include "platform/tween/TweenControls.hpp"
#include "platform/tween/TweenValue.hpp"

namespace snoozle {

/// Handle to one value animation, as returned by the tween:: functions (platform/tween/Tweens.hpp).
class Tween : public TweenControls<Tween> {
  public:
    using TweenControls<Tween>::TweenControls;

    /// The easing curve (ease-out quadratic unless set; shakes default to linear).
    Tween& setEase(Ease ease);
    /// Treats the end value as an offset from the start value (rotations: a turn from it).
    Tween& setRelative(bool on = true);
    /// Starts from this value instead of the current one, and writes it to the target now.
    /// Rotation tweens take Euler degrees (Vec3) or a Quat; a value of another type throws
    /// std::invalid_argument.
    template <TweenValue V>
    Tween& from(const V& value) {
        setFrom(tweenValueType<V>(), toTweenVec4(value));
        return *this;
    }

  private:
    void setFrom(TweenValueType type, const Vec4& value);
};

}  // namespace snoozle
