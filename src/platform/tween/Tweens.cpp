/*
 * Turns animation requests into slots of the current TweenSystem and hands back handles that carry
 * the slot's key. Move, scale, rotate, shake and accessor tweens run through make, which creates
 * the slot and fills in what to animate and where it ends. Settings that only some tweens need,
 * such as shake strength, an up vector or callbacks, are then written to the slot's extras through
 * the same key. Sequences and the kill calls go straight to the system.
 */
#include "platform/tween/Tweens.hpp"

#include "platform/tween/TweenSystem.hpp"

namespace snoozle::tween {
namespace {

// What make copies into a new slot. Callers fill it by position, so the field order matters:
// rotate has to pass an axis of 0 just to reach endIsEuler. Fields left out keep their defaults,
// which is how shakes get a zero end.
struct Spec {
    TweenProperty property;
    TweenMode mode;
    TweenValueType type;
    Vec4 end{0};
    uint8_t axis = 0;
    bool endIsEuler = false;
};

// Creates the slot, then looks it up by its new key to fill in the rest. No start value is set
// here; virtualFloat, which has nothing to read one from, adds its own afterwards.
Tween make(const Object* target, const Spec& spec, float duration) {
    TweenSystem& system = TweenSystem::current();
    const TweenKey key = system.create(spec.mode, spec.property, target, duration);
    TweenSlot& s = *system.find(key);
    s.valueType = spec.type;
    s.end = spec.end;
    s.axis = spec.axis;
    s.endIsEuler = spec.endIsEuler;
    return Tween(key);
}

Tween move(Transform& t, bool local, const Vec3& end, float duration) {
    const auto p = local ? TweenProperty::LocalPosition : TweenProperty::Position;
    return make(&t, {p, TweenMode::Lerp, TweenValueType::Vec3, Vec4(end, 0)}, duration);
}

// The end value sits in x whichever axis moves, and axis alone tells them apart: moveYTo with 3
// stores an end of (3, 0, 0, 0) and axis 1.
Tween moveAxis(Transform& t, bool local, uint8_t axis, float end, float duration) {
    const auto p = local ? TweenProperty::LocalPositionAxis : TweenProperty::PositionAxis;
    return make(&t, {p, TweenMode::Lerp, TweenValueType::Float, Vec4(end, 0, 0, 0), axis},
                duration);
}

// end has two layouts: Euler degrees in x, y, z when euler is true, otherwise a quaternion packed
// as x, y, z, w. The Euler form stays in degrees so that a relative tween can add the angles.
Tween rotate(Transform& t, bool local, const Vec4& end, bool euler, float duration) {
    const auto p = local ? TweenProperty::LocalRotation : TweenProperty::Rotation;
    return make(&t, {p, TweenMode::Slerp, TweenValueType::Quat, end, 0, euler}, duration);
}

// Both kinds shake the local value, so a moving parent still carries the object along. The end
// stays zero, and the motion is described by the extras instead.
Tween shake(Transform& t, bool rotation, float duration, const Vec3& strength, float vibrato,
            float randomness, bool fadeOut) {
    const Spec spec =
        rotation
            ? Spec{TweenProperty::LocalRotation, TweenMode::ShakeRotation, TweenValueType::Quat}
            : Spec{TweenProperty::LocalPosition, TweenMode::ShakePosition, TweenValueType::Vec3};
    Tween tween = make(&t, spec, duration);
    TweenExtras& x = *TweenSystem::current().extras(tween.key());
    x.strength = strength;
    // A negative rate counts as 0: -5 becomes 0, while 10 stays 10.
    x.vibrato = std::max(0.0f, vibrato);
    x.randomness = randomness;
    x.fadeOut = fadeOut;
    return tween;
}

}  // namespace

Tween moveTo(Transform& t, const Vec3& end, float duration) {
    return move(t, false, end, duration);
}
Tween moveXTo(Transform& t, float end, float duration) {
    return moveAxis(t, false, 0, end, duration);
}
Tween moveYTo(Transform& t, float end, float duration) {
    return moveAxis(t, false, 1, end, duration);
}
Tween moveZTo(Transform& t, float end, float duration) {
    return moveAxis(t, false, 2, end, duration);
}
Tween localMoveTo(Transform& t, const Vec3& end, float duration) {
    return move(t, true, end, duration);
}
Tween localMoveXTo(Transform& t, float end, float duration) {
    return moveAxis(t, true, 0, end, duration);
}
Tween localMoveYTo(Transform& t, float end, float duration) {
    return moveAxis(t, true, 1, end, duration);
}
Tween localMoveZTo(Transform& t, float end, float duration) {
    return moveAxis(t, true, 2, end, duration);
}

Tween scaleTo(Transform& t, float end, float duration) {
    return scaleTo(t, Vec3(end), duration);
}

// The uniform overload lands here too, with its number repeated on each axis: 2 becomes (2, 2, 2).
Tween scaleTo(Transform& t, const Vec3& end, float duration) {
    return make(&t,
                {TweenProperty::LocalScale, TweenMode::Lerp, TweenValueType::Vec3, Vec4(end, 0)},
                duration);
}

Tween rotateTo(Transform& t, const Vec3& eulerDegrees, float duration) {
    return rotate(t, false, Vec4(eulerDegrees, 0), true, duration);
}
Tween rotateTo(Transform& t, const Quat& end, float duration) {
    return rotate(t, false, toTweenVec4(end), false, duration);
}
Tween localRotateTo(Transform& t, const Vec3& eulerDegrees, float duration) {
    return rotate(t, true, Vec4(eulerDegrees, 0), true, duration);
}
Tween localRotateTo(Transform& t, const Quat& end, float duration) {
    return rotate(t, true, toTweenVec4(end), false, duration);
}

// Borrows the rotation tween but stores a world point in end, so the flag and the up vector must
// be in place before the tween starts and works out the turn.
Tween lookAt(Transform& t, const Vec3& worldPoint, float duration, const Vec3& up) {
    Tween tween = rotate(t, false, Vec4(worldPoint, 0), false, duration);
    TweenSystem& system = TweenSystem::current();
    // Without this flag the point would pass for a packed quaternion.
    system.find(tween.key())->endIsLookPoint = true;
    system.extras(tween.key())->up = up;
    return tween;
}

Tween shakePosition(Transform& t, float duration, const Vec3& strength, float vibrato,
                    float randomness, bool fadeOut) {
    return shake(t, false, duration, strength, vibrato, randomness, fadeOut);
}
Tween shakePosition(Transform& t, float duration, float strength, float vibrato, float randomness,
                    bool fadeOut) {
    return shake(t, false, duration, Vec3(strength), vibrato, randomness, fadeOut);
}
Tween shakeRotation(Transform& t, float duration, const Vec3& strength, float vibrato,
                    float randomness, bool fadeOut) {
    return shake(t, true, duration, strength, vibrato, randomness, fadeOut);
}
Tween shakeRotation(Transform& t, float duration, float strength, float vibrato, float randomness,
                    bool fadeOut) {
    return shake(t, true, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

// The target is null, so nothing here ties the tween to an object: whatever onValue captures must
// stay valid until the tween ends or is killed.
Tween virtualFloat(float from, float to, float duration, std::function<void(float)> onValue) {
    Tween tween = make(
        nullptr, {TweenProperty::Custom, TweenMode::Lerp, TweenValueType::Float, Vec4(to, 0, 0, 0)},
        duration);
    TweenSystem& system = TweenSystem::current();
    TweenSlot& s = *system.find(tween.key());
    s.start = Vec4(from, 0, 0, 0);
    s.hasFrom = true;  // nothing to read, and nothing is reported before the first update
    system.extras(tween.key())->setter = [fn = std::move(onValue)](const Vec4& v) {
        // Calling an empty std::function throws, so a tween without a callback just runs as a
        // timer.
        if (fn) fn(v.x);
    };
    return tween;
}

// Starts with no target, no property and a duration of 0, since an empty sequence has nothing to
// play yet.
Sequence sequence() {
    return Sequence(
        TweenSystem::current().create(TweenMode::Sequence, TweenProperty::None, nullptr, 0));
}

int kill(const Object& target, bool complete) {
    return TweenSystem::current().killAll(target, complete);
}

int killById(int64_t id, bool complete) {
    return TweenSystem::current().killById(id, complete);
}

namespace detail {

// The accessors work on packed values, so one slot layout serves each value type. Ints travel as
// floats, which hold whole numbers exactly only up to 16,777,216.
Tween makeCustom(const Object& owner, TweenValueType type, std::function<Vec4()> get,
                 std::function<void(const Vec4&)> set, const Vec4& end, float duration) {
    // Quaternions need slerp to stay unit length and turn evenly; the other types blend per
    // component.
    const TweenMode mode = type == TweenValueType::Quat ? TweenMode::Slerp : TweenMode::Lerp;
    Tween tween = make(&owner, {TweenProperty::Custom, mode, type, end}, duration);
    TweenExtras& x = *TweenSystem::current().extras(tween.key());
    x.getter = std::move(get);
    x.setter = std::move(set);
    return tween;
}

}  // namespace detail
}  // namespace snoozle::tween
