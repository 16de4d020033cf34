/*
 * Builds, splits, blends and compares rotations on top of glm, along with scalar and vector
 * helpers. A quaternion and its negative are the same rotation, so blends flip one sign to take
 * the short way and comparisons use the absolute dot product. The local normalize turns near-zero
 * vectors into zero, which lookRotation and fromToRotation test for to fall back to identity.
 */
#include "platform/math/Math.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace snoozle::math {
namespace {
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative plus 360 can round to 360 itself,
    // hence the snap to 0 below.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}
}  // namespace

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), normalize(axis));
}

Quat euler(const Vec3& d) {
    return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

Vec3 eulerAngles(const Quat& q) {
    // R = Ry * Rx * Rz: m[row][col]; glm is column-major so m[c][r].
    Mat3 m = glm::mat3_cast(glm::normalize(q));
    float r12 = m[2][1];
    // In this rotation order r12 is -sin(x). The clamp stops rounding from pushing it past 1,
    // where asin gives NaN.
    float sx = clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis, so z is fixed at 0 and
        // y carries the whole turn.
        z = 0;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return Vec3(wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z)));
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = normalize(forward);
    if (glm::length(f) < kEpsilon) return identity();
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < kEpsilon) {
        // Forward parallel to up: pick any perpendicular right.
        r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kRight, f);
    }
    r = glm::normalize(r);
    // Recomputed from f and r so that the three axes are perpendicular; the given up only settles
    // the roll.
    Vec3 u = glm::cross(f, r);
    Mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::slerp(a, bb, clamp01(t)));
}

Quat lerp(const Quat& a, const Quat& b, float t) {
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    float k = clamp01(t);
    Quat r(a.w + (bb.w - a.w) * k, a.x + (bb.x - a.x) * k, a.y + (bb.y - a.y) * k,
           a.z + (bb.z - a.z) * k);
    return glm::normalize(r);
}

float angle(const Quat& a, const Quat& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The dot product is the cosine of half the angle: 0.7071 gives 2 * 45 = 90 degrees.
    return d > 1.0f - 1e-6f ? 0.0f : glm::degrees(2.0f * std::acos(d));
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 f = normalize(from), t = normalize(to);
    if (glm::length(f) < kEpsilon || glm::length(t) < kEpsilon) return identity();
    float d = glm::dot(f, t);
    // Opposite vectors have a zero cross product and so no unique axis; this makes a half turn
    // about any perpendicular one, using kUp when f lies along x.
    if (d < -0.99999f) {
        Vec3 axis = glm::cross(kRight, f);
        if (glm::length(axis) < kEpsilon) axis = glm::cross(kUp, f);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::rotation(f, t);
}

Quat rotateTowards(const Quat& a, const Quat& b, float maxDegrees) {
    float total = angle(a, b);
    if (total < 1e-4f) return b;
    // With 90 degrees between them and a limit of 30, t is 1/3; the min prevents overshoot.
    return slerp(a, b, std::min(1.0f, maxDegrees / total));
}

float inverseLerp(float a, float b, float v) {
    if (std::abs(b - a) < 1e-12f) return 0;
    return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

Vec3 normalize(const Vec3& v) {
    float len = glm::length(v);
    return len < 1e-9f ? Vec3(0) : v / len;
}

float deltaAngle(float current, float target) {
    // From 350 to 10 the raw -340 becomes 20, and exactly -180 becomes 180.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

bool approx(const Vec3& a, const Vec3& b, float eps) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps;
}

bool approx(const Quat& a, const Quat& b, float eps) {
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) >= 1.0f - eps;
}

Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s) {
    Mat4 m = glm::mat4_cast(r);
    // Scaling the columns equals multiplying by the scale on the right, so points are scaled, then
    // rotated, then moved.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t, 1.0f);
    return m;
}

}  // namespace snoozle::math
