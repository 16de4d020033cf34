#pragma once
// The tween builders game code calls, e.g.
//   tween::moveTo(transform(), target, 0.5f).setEase(Ease::OutBack).setDelay(0.2f)
//       .onComplete([this] { land(); });
// Each returns a handle; options chain on it. Rules: docs/tweens.md.
#include <concepts>
#include <functional>
#include <type_traits>

#include "platform/core/Transform.hpp"
#include "platform/tween/Sequence.hpp"
#include "platform/tween/Tween.hpp"

namespace snoozle::tween {

/// Moves to a world position.
Tween moveTo(Transform& t, const Vec3& end, float duration);
/// Moves the world x to a value, leaving the other axes free for other tweens.
Tween moveXTo(Transform& t, float end, float duration);
/// Moves the world y to a value.
Tween moveYTo(Transform& t, float end, float duration);
/// Moves the world z to a value.
Tween moveZTo(Transform& t, float end, float duration);
/// Moves to a local position.
Tween localMoveTo(Transform& t, const Vec3& end, float duration);
/// Moves the local x to a value.
Tween localMoveXTo(Transform& t, float end, float duration);
/// Moves the local y to a value.
Tween localMoveYTo(Transform& t, float end, float duration);
/// Moves the local z to a value.
Tween localMoveZTo(Transform& t, float end, float duration);
/// Scales uniformly to a value.
Tween scaleTo(Transform& t, float end, float duration);
/// Scales per axis.
Tween scaleTo(Transform& t, const Vec3& end, float duration);
/// Turns to world Euler degrees along the shortest way (relative: adds the angles instead).
Tween rotateTo(Transform& t, const Vec3& eulerDegrees, float duration);
/// Turns to a world rotation along the shortest way.
Tween rotateTo(Transform& t, const Quat& end, float duration);
/// Turns to local Euler degrees along the shortest way (relative: adds the angles instead).
Tween localRotateTo(Transform& t, const Vec3& eulerDegrees, float duration);
/// Turns to a local rotation along the shortest way.
Tween localRotateTo(Transform& t, const Quat& end, float duration);
/// Turns +z towards a world point, fixed now; the turn is worked out when the tween starts.
Tween lookAt(Transform& t, const Vec3& worldPoint, float duration, const Vec3& up = math::kUp);
/// Shakes the local position by up to strength per axis, changing direction vibrato times a
/// second, each turn up to randomness degrees off straight back; ends where it began.
Tween shakePosition(Transform& t, float duration, const Vec3& strength, float vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
/// Shakes the local position with the same strength on every axis.
Tween shakePosition(Transform& t, float duration, float strength = 1, float vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
/// Shakes the local rotation by up to strength Euler degrees per axis.
Tween shakeRotation(Transform& t, float duration, const Vec3& strength, float vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
/// Shakes the local rotation with the same strength on every axis.
Tween shakeRotation(Transform& t, float duration, float strength = 90, float vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
/// A float from a to b that only reports its value (timers, values copied elsewhere).
Tween virtualFloat(float from, float to, float duration, std::function<void(float)> onValue);
/// An empty sequence.
Sequence sequence();
/// Kills every tween of a target; returns how many.
int kill(const Object& target, bool complete = false);
/// Kills every tween with an id; returns how many.
int killById(int64_t id, bool complete = false);

namespace detail {
/// Makes a tween of a getter and setter working on packed values.
Tween makeCustom(const Object& owner, TweenValueType type, std::function<Vec4()> get,
                 std::function<void(const Vec4&)> set, const Vec4& end, float duration);
}  // namespace detail

/// Animates any float, int, Vec2, Vec3, Vec4 or Quat through a getter and setter. owner ties
/// the tween's life to an object (usually the component whose state the accessors touch).
/// The getter must return exactly V, so that 0 and 0.f cannot be mixed up.
template <class Get, class Set, TweenValue V>
requires std::same_as<std::remove_cvref_t<std::invoke_result_t<Get&>>, V> && std::invocable<Set&, V>
    Tween to(const Object& owner, Get get, Set set, const V& end, float duration) {
    return detail::makeCustom(
        owner, tweenValueType<V>(), [get]() mutable { return toTweenVec4(V(get())); },
        [set](const Vec4& v) mutable { set(fromTweenVec4<V>(v)); }, toTweenVec4(end), duration);
}

}  // namespace snoozle::tween
