#pragma once

namespace snoozle {

/// The easing curves a tween can follow. Every curve starts at exactly 0 and ends at exactly 1;
/// back and elastic overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease every tween uses unless it is told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased fraction for a time fraction t in [0, 1]; exactly 0 at 0 and exactly 1 at 1.
float evaluateEase(Ease ease, float t);

}  // namespace snoozle
