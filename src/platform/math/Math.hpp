#pragma once
// Maths conventions of the engine: left-handed world, x right, y up, z forward, metres.
// Euler angles are degrees applied z, then x, then y (q = qy * qx * qz).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace snoozle {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kEpsilon = 1e-5f;
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

/// Identity rotation.
inline Quat identity() { return Quat(1, 0, 0, 0); }
/// Builds a rotation from Euler degrees (applied z, then x, then y).
Quat euler(const Vec3& degrees);
/// Builds a rotation from Euler degrees (applied z, then x, then y).
inline Quat euler(float x, float y, float z) { return euler(Vec3(x, y, z)); }
/// Euler degrees of a rotation, each in [0, 360).
Vec3 eulerAngles(const Quat& q);
/// Rotation whose +z points along forward and whose +y leans towards up; identity for zero forward.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
/// Rotation of angle degrees about axis.
Quat angleAxis(float degrees, const Vec3& axis);
/// Shortest-path spherical interpolation, t clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
/// Normalised linear interpolation along the shortest path, t clamped to [0, 1].
Quat lerp(const Quat& a, const Quat& b, float t);
/// Angle in degrees between two rotations.
float angle(const Quat& a, const Quat& b);
/// Rotation that turns from onto to.
Quat fromToRotation(const Vec3& from, const Vec3& to);
/// Rotates at most maxDegrees from a towards b.
Quat rotateTowards(const Quat& a, const Quat& b, float maxDegrees);

/// Clamps to [0, 1].
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
/// Clamps v to [lo, hi].
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
/// Linear interpolation with t clamped to [0, 1].
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
/// Linear interpolation without clamping.
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);
/// Vector interpolation with t clamped to [0, 1].
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
/// Vector interpolation with t clamped to [0, 1].
inline Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * clamp01(t); }
/// Moves current towards target by at most maxDelta.
float moveTowards(float current, float target, float maxDelta);
/// Moves current towards target by at most maxDelta.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
/// Unit vector of v, or zero for a (near) zero vector.
Vec3 normalize(const Vec3& v);
/// Distance between two points.
inline float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
/// Smallest difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
/// Equality within kEpsilon per component.
bool approx(const Vec3& a, const Vec3& b, float eps = 1e-4f);
/// Equality of rotations up to sign, within eps on the dot product.
bool approx(const Quat& a, const Quat& b, float eps = 1e-5f);

/// Translation-rotation-scale matrix.
Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);

}  // namespace math
}  // namespace snoozle
