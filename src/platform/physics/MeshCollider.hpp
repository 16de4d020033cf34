#pragma once
#include <vector>

#include "platform/physics/Collider.hpp"

namespace snoozle {

/// The convex hull of a point set in local space (a mesh's vertices).
class MeshCollider : public Collider {
    SNOOZLE_COMPONENT(MeshCollider, Collider)

  public:
    /// Scene fields: vertices.
    static void describe(TypeBuilder<MeshCollider>& b);
    /// The hull's points in local space.
    const std::vector<Vec3>& vertices() const { return vertices_; }
    /// Replaces the point set.
    void setVertices(std::vector<Vec3> points);

    /// Bullet shape at a world scale.
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    /// Volume at a world scale.
    float volume(const Vec3& scale) const override;

  private:
    std::vector<Vec3> vertices_;
};

}  // namespace snoozle
