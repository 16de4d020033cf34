#pragma once
#include <cmath>
#include <concepts>

#include "platform/math/Math.hpp"
#include "platform/tween/TweenSlot.hpp"

namespace snoozle {

/// The value types a tween can animate through a getter and setter.
template <class V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, int> || std::same_as<V, Vec2> ||
    std::same_as<V, Vec3> || std::same_as<V, Vec4> || std::same_as<V, Quat>;

/// The type tag of a tween value type.
template <TweenValue V>
constexpr TweenValueType tweenValueType() {
    if constexpr (std::same_as<V, float>) return TweenValueType::Float;
    if constexpr (std::same_as<V, int>) return TweenValueType::Int;
    if constexpr (std::same_as<V, Vec2>) return TweenValueType::Vec2;
    if constexpr (std::same_as<V, Vec3>) return TweenValueType::Vec3;
    if constexpr (std::same_as<V, Vec4>) return TweenValueType::Vec4;
    if constexpr (std::same_as<V, Quat>) return TweenValueType::Quat;
}

/// Packs a value into the four floats a tween slot stores (quaternions as x, y, z, w).
template <TweenValue V>
Vec4 toTweenVec4(const V& v) {
    if constexpr (std::same_as<V, float>) return Vec4(v, 0, 0, 0);
    if constexpr (std::same_as<V, int>) return Vec4(static_cast<float>(v), 0, 0, 0);
    if constexpr (std::same_as<V, Vec2>) return Vec4(v, 0, 0);
    if constexpr (std::same_as<V, Vec3>) return Vec4(v, 0);
    if constexpr (std::same_as<V, Vec4>) return v;
    if constexpr (std::same_as<V, Quat>) return Vec4(v.x, v.y, v.z, v.w);
}

/// Unpacks a value; integers round to the nearest.
template <TweenValue V>
V fromTweenVec4(const Vec4& v) {
    if constexpr (std::same_as<V, float>) return v.x;
    if constexpr (std::same_as<V, int>) return static_cast<int>(std::lround(v.x));
    if constexpr (std::same_as<V, Vec2>) return Vec2(v);
    if constexpr (std::same_as<V, Vec3>) return Vec3(v);
    if constexpr (std::same_as<V, Vec4>) return v;
    if constexpr (std::same_as<V, Quat>) return Quat(v.w, v.x, v.y, v.z);
}

}  // namespace snoozle
