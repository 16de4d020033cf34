#include "platform/physics/BoxCollider.hpp"

#include "platform/physics/BulletMath.hpp"

namespace snoozle {

SNOOZLE_REGISTER(BoxCollider);

void BoxCollider::describe(TypeBuilder<BoxCollider>& b) {
    b.field("size", &BoxCollider::size_);
}

void BoxCollider::setSize(const Vec3& s) {
    size_ = s;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale) const {
    // Bullet keeps the margin inside the box, so the half extents are the true surface.
    return std::make_unique<btBoxShape>(bullet::toBt(glm::abs(size_ * scale) * 0.5f));
}

float BoxCollider::volume(const Vec3& scale) const {
    Vec3 s = glm::abs(size_ * scale);
    return s.x * s.y * s.z;
}

}  // namespace snoozle
