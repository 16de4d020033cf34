#pragma once
#include "platform/physics/Collider.hpp"

namespace snoozle {

/// A box of the given size around the centre, in the object's local axes.
class BoxCollider : public Collider {
    SNOOZLE_COMPONENT(BoxCollider, Collider)

  public:
    /// Scene fields: size.
    static void describe(TypeBuilder<BoxCollider>& b);
    /// Edge lengths in local units.
    const Vec3& size() const { return size_; }
    /// Resizes the box.
    void setSize(const Vec3& s);

    /// Bullet shape at a world scale.
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    /// Volume at a world scale.
    float volume(const Vec3& scale) const override;

  private:
    Vec3 size_{1.0f};
};

}  // namespace snoozle
