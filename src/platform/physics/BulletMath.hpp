#pragma once
// Conversions between the engine's glm types and Bullet's. Both use the same quaternion and
// matrix conventions, so these are plain copies.
#include <btBulletDynamicsCommon.h>

#include "platform/math/Math.hpp"

namespace snoozle::bullet {

/// Vector to Bullet.
inline btVector3 toBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
/// Rotation to Bullet.
inline btQuaternion toBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
/// Rigid pose to Bullet.
inline btTransform toBt(const Vec3& p, const Quat& q) {
    return btTransform(toBt(q), toBt(p));
}
/// Vector from Bullet.
inline Vec3 toVec(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
/// Rotation from Bullet.
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace snoozle::bullet
