/*
 * Turns a position in time into a value on the tween's target. capture fixes the start and makes
 * the end absolute, so it has to come before render, which finds the pass and eased fraction,
 * computes the value for the slot's mode and hands it to write. Values of every type travel as a
 * Vec4. Results depend on the slot and position alone, except for shakes, which keep their current
 * segment in TweenExtras.
 */
#include "platform/tween/TweenEvaluator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Random.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/TweenValue.hpp"

namespace snoozle {
namespace {

Quat toQuat(const Vec4& v) {
    return fromTweenVec4<Quat>(v);
}
Vec4 fromQuat(const Quat& q) {
    return toTweenVec4(q);
}

Transform* transformOf(const TweenSlot& s) {
    return static_cast<Transform*>(Object::resolve(s.target));
}

// Spherical interpolation that keeps going past 0 and 1, so back and elastic eases overshoot.
Quat slerpUnclamped(const Quat& a, Quat b, float t) {
    float d = glm::dot(a, b);
    // A quaternion and its negative are the same rotation; flipping b takes the shorter way round.
    if (d < 0) {
        b = -b;
        d = -d;
    }
    // For turns below about 3.6 degrees the sine is too close to 0 to divide by, and rounding
    // could push d above 1, where acos fails. A normalized straight blend is close enough here.
    if (d > 0.9995f) return glm::normalize(a + (b - a) * t);
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    return glm::normalize(a * (std::sin((1 - t) * theta) / s) + b * (std::sin(t * theta) / s));
}

// delta^n as a rotation of n times delta's angle about its axis.
Quat power(const Quat& delta, int n) {
    const float angle = glm::angle(delta);
    // So small a turn has no reliable axis, so it counts as no turn for every n.
    if (angle < 1e-6f) return math::identity();
    return glm::angleAxis(angle * static_cast<float>(n), glm::axis(delta));
}

// vibrato counts segments per second: 10 over 0.5 seconds gives 5. The minimum of 1 keeps the
// later division by the segment count valid.
int segmentsOf(const TweenSlot& s, const TweenExtras& x) {
    return std::max(1, static_cast<int>(std::lround(x.vibrato * s.duration)));
}

}  // namespace

// An endless tween with no duration gets length 0, so render takes its finished branch and never
// divides by the duration. Otherwise 2 seconds in 3 passes give 6.
double TweenEvaluator::activeLength(const TweenSlot& s) {
    if (s.loops < 0) return s.duration > 0 ? std::numeric_limits<double>::infinity() : 0;
    return double{s.duration} * std::max(1, s.loops);
}

// Vectors leave w at 0 and a single axis travels in x; write unpacks the same layout. A custom
// property without a getter keeps the start it already has.
Vec4 TweenEvaluator::read(const TweenSlot& s, const TweenExtras& x) {
    if (s.property == TweenProperty::Custom) return x.getter ? x.getter() : s.start;
    const Transform* t = transformOf(s);
    if (!t) return Vec4(0);
    switch (s.property) {
        case TweenProperty::Position:
            return Vec4(t->position(), 0);
        case TweenProperty::LocalPosition:
            return Vec4(t->localPosition(), 0);
        case TweenProperty::PositionAxis:
            return Vec4(t->position()[s.axis], 0, 0, 0);
        case TweenProperty::LocalPositionAxis:
            return Vec4(t->localPosition()[s.axis], 0, 0, 0);
        case TweenProperty::LocalScale:
            return Vec4(t->localScale(), 0);
        case TweenProperty::Rotation:
            return fromQuat(t->rotation());
        case TweenProperty::LocalRotation:
            return fromQuat(t->localRotation());
        default:
            return Vec4(0);
    }
}

void TweenEvaluator::write(const TweenSlot& s, const TweenExtras& x, const Vec4& v) {
    if (s.property == TweenProperty::Custom) {
        if (x.setter) x.setter(v);
        return;
    }
    Transform* t = transformOf(s);
    if (!t) return;
    switch (s.property) {
        case TweenProperty::Position:
            t->setPosition(Vec3(v));
            break;
        case TweenProperty::LocalPosition:
            t->setLocalPosition(Vec3(v));
            break;
        case TweenProperty::PositionAxis: {
            // The position is read afresh on each write, so the other two axes keep what other
            // code or another axis tween gave them.
            Vec3 p = t->position();
            p[s.axis] = v.x;
            t->setPosition(p);
            break;
        }
        case TweenProperty::LocalPositionAxis: {
            Vec3 p = t->localPosition();
            p[s.axis] = v.x;
            t->setLocalPosition(p);
            break;
        }
        case TweenProperty::LocalScale:
            t->setLocalScale(Vec3(v));
            break;
        case TweenProperty::Rotation:
            t->setRotation(toQuat(v));
            break;
        case TweenProperty::LocalRotation:
            t->setLocalRotation(toQuat(v));
            break;
        default:
            break;
    }
}

// Meant to run once per tween: relative stays set, so a second call would add the start to the end
// again. A start given beforehand (hasFrom) is kept.
void TweenEvaluator::capture(TweenSlot& s, TweenExtras& x) {
    if (!s.hasFrom) s.start = read(s, x);
    if (s.mode == TweenMode::ShakePosition || s.mode == TweenMode::ShakeRotation) {
        // -1 means no segment is drawn yet. A shake has no end value to resolve.
        x.segment = -1;
        return;
    }
    if (s.endIsLookPoint) {
        const Transform* t = transformOf(s);
        const Vec3 position = t ? t->position() : Vec3(0);
        // The direction is fixed here, so later movement does not change the end. The flag is then
        // cleared because end now holds a rotation, not a point.
        s.end = fromQuat(math::lookRotation(Vec3(s.end) - position, x.up));
        s.endIsLookPoint = false;
        return;
    }
    if (s.mode == TweenMode::Slerp) {
        if (s.endIsEuler && s.relative) {
            // Relative Euler turns add angles, so that "by 360 about y" is a full spin.
            s.mode = TweenMode::EulerAdd;
            // From a y angle of 30, a turn by 360 ends at 390 and passes 210 halfway; as
            // quaternions, start and end would be the same rotation.
            const Vec3 startAngles = math::eulerAngles(toQuat(s.start));
            s.start = Vec4(startAngles, 0);
            s.end = Vec4(startAngles + Vec3(s.end), 0);
        } else if (s.endIsEuler) {
            s.end = fromQuat(math::euler(Vec3(s.end)));
        } else if (s.relative) {
            // With the turn on the right, it is made about the axes of the start rotation, not
            // those of the world.
            s.end = fromQuat(toQuat(s.start) * toQuat(s.end));
        }
        s.endIsEuler = false;
        return;
    }
    if (s.relative) s.end = s.start + s.end;
}

// Only Incremental passes after the first move the base. From 0 to 10, pass 2 at 0.5 gives 20 + 5
// = 25.
Vec4 TweenEvaluator::valueAt(const TweenSlot& s, int pass, float eased) {
    const bool firstPass = pass == 0 || s.loopType != LoopType::Incremental;
    // The ends are the stored values themselves, never start + change * 1.
    if (firstPass && eased == 0) return s.start;
    if (firstPass && eased == 1) return s.end;
    const Vec4 change = s.end - s.start;
    const Vec4 base = firstPass ? s.start : s.start + change * static_cast<float>(pass);
    return base + change * eased;
}

Vec4 TweenEvaluator::slerpAt(const TweenSlot& s, int pass, float eased) {
    const bool firstPass = pass == 0 || s.loopType != LoopType::Incremental;
    if (firstPass && eased == 0) return s.start;
    if (firstPass && eased == 1) return s.end;
    Quat a = toQuat(s.start);
    Quat b = toQuat(s.end);
    if (!firstPass) {
        // delta is the turn made by one pass. If that is 90 degrees, pass 2 runs from 180 to 270
        // degrees past the start.
        const Quat delta = b * glm::inverse(a);
        a = power(delta, pass) * a;
        b = delta * a;
    }
    return fromQuat(slerpUnclamped(a, b, eased));
}

void TweenEvaluator::render(TweenSlot& s, TweenExtras& x, double pos) {
    const double total = activeLength(s);
    int pass = 0;
    float fraction = 1;
    // At or past the end, the last pass is shown with fraction 1. Its number still matters: a Yoyo
    // tween of 4 passes ends on pass 3, which runs backward, and so lands on the start value.
    if (pos >= total) {
        pass = std::max(1, s.loops) - 1;
    } else if (s.duration > 0) {
        // With a duration of 2, position 5 is pass 2 at fraction 0.5.
        pass = static_cast<int>(pos / s.duration);
        fraction = static_cast<float>((pos - double{s.duration} * pass) / s.duration);
    }
    // Time is reversed before easing, so the way back retraces the same curve.
    const bool backward = s.loopType == LoopType::Yoyo && pass % 2 == 1;
    const float eased = evaluateEase(s.ease, backward ? 1 - fraction : fraction);
    switch (s.mode) {
        case TweenMode::Lerp:
            write(s, x, valueAt(s, pass, eased));
            break;
        case TweenMode::Slerp:
            write(s, x, slerpAt(s, pass, eased));
            break;
        case TweenMode::EulerAdd:
            write(s, x, fromQuat(math::euler(Vec3(valueAt(s, pass, eased)))));
            break;
        case TweenMode::ShakePosition:
            write(s, x, s.start + Vec4(shakeOffset(s, x, eased), 0));
            break;
        case TweenMode::ShakeRotation:
            write(s, x, fromQuat(toQuat(s.start) * math::euler(shakeOffset(s, x, eased))));
            break;
        case TweenMode::Sequence:
            break;
    }
}

Vec3 TweenEvaluator::shakeOffset(const TweenSlot& s, TweenExtras& x, float fraction) {
    // A shake is a chain of straight segments between random waypoints; it ends at rest.
    if (fraction <= 0 || fraction >= 1) return Vec3(0);
    const int segments = segmentsOf(s, x);
    // With 5 segments, fraction 0.5 becomes 2.5: segment 2, halfway between its two waypoints.
    const float scaled = fraction * static_cast<float>(segments);
    const int segment = std::min(static_cast<int>(scaled), segments - 1);
    if (segment < x.segment) x.segment = -1;  // a new pass shakes afresh
    // A long frame may skip segments, yet each is drawn in turn because it starts at the previous
    // waypoint and swings from the previous direction.
    while (x.segment < segment)
        drawShakeSegment(s, x, segments);
    return glm::mix(x.from, x.to, scaled - static_cast<float>(segment));
}

void TweenEvaluator::drawShakeSegment(const TweenSlot&, TweenExtras& x, int segments) {
    ++x.segment;
    x.from = x.segment == 0 ? Vec3(0) : x.to;
    const int waypoint = x.segment + 1;
    // The last waypoint is zero, which brings the shake back to rest without a jump. With just one
    // segment there is no movement at all.
    if (waypoint >= segments) {
        x.to = Vec3(0);
        return;
    }
    if (x.segment == 0) {
        x.direction = Random::onUnitSphere();
    } else {
        // Swing back the other way, turned by up to `randomness` degrees.
        const float turn = Random::range(-x.randomness, x.randomness);
        x.direction = math::angleAxis(turn, Random::onUnitSphere()) * -x.direction;
    }
    // With 5 segments and fadeOut, waypoints 1 to 4 get 0.8, 0.6, 0.4 and 0.2 of the strength.
    const float fade =
        x.fadeOut ? 1 - static_cast<float>(waypoint) / static_cast<float>(segments) : 1;
    x.to = x.direction * x.strength * fade;
}

}  // namespace snoozle
