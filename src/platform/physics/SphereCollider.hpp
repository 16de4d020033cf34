#pragma once
#include "platform/physics/Collider.hpp"

namespace snoozle {

/// A sphere around the centre; the largest axis of the world scale scales its radius.
class SphereCollider : public Collider {
    SNOOZLE_COMPONENT(SphereCollider, Collider)

  public:
    /// Scene fields: radius.
    static void describe(TypeBuilder<SphereCollider>& b);
    /// Radius in local units.
    float radius() const { return radius_; }
    /// Changes the radius.
    void setRadius(float r);

    /// Bullet shape at a world scale.
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    /// Volume at a world scale.
    float volume(const Vec3& scale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace snoozle
