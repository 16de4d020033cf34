#pragma once
#include "platform/physics/Collider.hpp"

namespace snoozle {

/// A capsule along a local axis (0 x, 1 y, 2 z); height includes both caps.
class CapsuleCollider : public Collider {
    SNOOZLE_COMPONENT(CapsuleCollider, Collider)

  public:
    /// Scene fields: radius, height, direction.
    static void describe(TypeBuilder<CapsuleCollider>& b);
    /// Radius in local units.
    float radius() const { return radius_; }
    /// Changes the radius.
    void setRadius(float r);
    /// Total height in local units, caps included.
    float height() const { return height_; }
    /// Changes the total height (never below two radii).
    void setHeight(float h);
    /// Axis the capsule lies along (0 x, 1 y, 2 z).
    int direction() const { return direction_; }
    /// Changes the axis (0 x, 1 y, 2 z).
    void setDirection(int axis);

    /// Bullet shape at a world scale.
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    /// Volume at a world scale.
    float volume(const Vec3& scale) const override;

  private:
    /// Radius and straight length between the caps at a world scale.
    std::pair<float, float> scaledRadiusAndLength(const Vec3& scale) const;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace snoozle
