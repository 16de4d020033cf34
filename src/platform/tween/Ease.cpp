/*
 * Maps a time fraction to an eased fraction with plain formulas, keeping no state between calls.
 * evaluateEase settles both ends itself and passes what lies between to curve, which picks the
 * formula by enum value. The power and bounce families get their variants by flipping and halving
 * one basic shape.
 */
#include "platform/tween/Ease.hpp"

#include <cmath>
#include <numbers>

namespace snoozle {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness that meet at 1, because n is d squared: at t = 1 / d the first
// gives exactly 1. For the others, top is the lowest value, reached at centre / d, so t = 1.5 /
// 2.75 returns 0.75.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    auto arc = [&](float centre, float top) {
        const float u = t - centre / d;
        return n * u * u + top;
    };
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return arc(1.5f, 0.75f);
    if (t < 2.5f / d) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float inPower(float t, int p) {
    float r = t;
    for (int i = 1; i < p; ++i)
        r *= t;
    return r;
}
// The in curve turned half a circle: for t = 0.25 and p = 2 it is 1 - 0.75 * 0.75 = 0.4375.
float outPower(float t, int p) {
    return 1 - inPower(1 - t, p);
}
float inOutPower(float t, int p) {
    return t < 0.5f ? inPower(2 * t, p) / 2 : 1 - inPower(2 - 2 * t, p) / 2;
}

// The phase offsets put the sine at -1 where a curve must join: OutElastic at 0 gives -1 + 1 = 0,
// and both halves of the in-out form give 0.5 at t = 0.5.
float elastic(Ease ease, float t) {
    constexpr float c4 = 2 * kPi / 3;
    constexpr float c5 = 2 * kPi / 4.5f;
    switch (ease) {
        case Ease::InElastic:
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        default:
            return t < 0.5f
                       ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                       : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
    }
}

// Needs t between 0 and 1, as evaluateEase ensures; beyond 1, for example, InCirc would take the
// root of a negative number.
float curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return inPower(t, 2);
        case Ease::OutQuad:
            return outPower(t, 2);
        case Ease::InOutQuad:
            return inOutPower(t, 2);
        case Ease::InCubic:
            return inPower(t, 3);
        case Ease::OutCubic:
            return outPower(t, 3);
        case Ease::InOutCubic:
            return inOutPower(t, 3);
        case Ease::InQuart:
            return inPower(t, 4);
        case Ease::OutQuart:
            return outPower(t, 4);
        case Ease::InOutQuart:
            return inOutPower(t, 4);
        case Ease::InQuint:
            return inPower(t, 5);
        case Ease::OutQuint:
            return outPower(t, 5);
        case Ease::InOutQuint:
            return inOutPower(t, 5);
        case Ease::InExpo:
            // Near 0 this tends to 2^-10, about 0.001, so the exact 0 at the start comes only from
            // evaluateEase.
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::InBack:
            // The squared term wins early on and pulls the value below 0: t = 0.5 gives about
            // -0.088.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : ((2 * t - 2) * (2 * t - 2) *
                                   ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) +
                               2) /
                                  2;
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return elastic(ease, t);
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    // The ends are pinned so that no curve's rounding can leak into a start or end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return curve(ease, t);
}

}  // namespace snoozle
