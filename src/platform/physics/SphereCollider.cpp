/*
 * Builds a sphere's Bullet shape and its volume from the same scaled radius, so that both agree on
 * size.
 */
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>

#include "platform/physics/BulletMath.hpp"

namespace snoozle {
namespace {
float largest(const Vec3& s) {
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}
}  // namespace

SNOOZLE_REGISTER(SphereCollider);

void SphereCollider::describe(TypeBuilder<SphereCollider>& b) {
    b.field("radius", &SphereCollider::radius_);
}

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale) const {
    return std::make_unique<btSphereShape>(std::abs(radius_) * largest(scale));
}

// The factor is 4/3 pi. Radius 0.5 at scale (1, 2, -3) becomes 1.5, giving about 14.14.
float SphereCollider::volume(const Vec3& scale) const {
    float r = std::abs(radius_) * largest(scale);
    return 4.18879f * r * r * r;
}

}  // namespace snoozle
