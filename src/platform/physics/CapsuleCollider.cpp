/*
 * Turns a radius, a total height and an axis into a Bullet capsule and its volume. Both results go
 * through scaledRadiusAndLength, so shape and volume agree at every scale, and the setters report
 * through shapeChanged.
 */
#include "platform/physics/CapsuleCollider.hpp"

#include <algorithm>

#include "platform/physics/BulletMath.hpp"

namespace snoozle {

SNOOZLE_REGISTER(CapsuleCollider);

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& b) {
    b.field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

std::pair<float, float> CapsuleCollider::scaledRadiusAndLength(const Vec3& scale) const {
    // describe binds direction_ directly, so a value can arrive here without setDirection's clamp.
    const int axis = std::clamp(direction_, 0, 2);
    Vec3 s = glm::abs(scale);
    // A capsule stays round, so the larger cross scale wins. Defaults at scale (3, 1, 2) give r =
    // 1.5 and h = 2; 2 - 3 is negative, so the length becomes 0, a sphere.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::abs(radius_) * across;
    float h = std::abs(height_) * s[axis];
    return {r, std::max(0.0f, h - 2 * r)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale) const {
    auto [r, length] = scaledRadiusAndLength(scale);
    switch (std::clamp(direction_, 0, 2)) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, length);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, length);
        default:
            return std::make_unique<btCapsuleShape>(r, length);
    }
}

float CapsuleCollider::volume(const Vec3& scale) const {
    auto [r, length] = scaledRadiusAndLength(scale);
    // Cylinder plus two half spheres, with pi r^2 factored out.
    return 3.14159265f * r * r * (length + 4.0f * r / 3.0f);
}

}  // namespace snoozle
