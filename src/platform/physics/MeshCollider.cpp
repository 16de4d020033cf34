#include "platform/physics/MeshCollider.hpp"

#include "platform/physics/BulletMath.hpp"

namespace snoozle {
namespace {
// A thin margin: Bullet adds it around a hull, so it slightly inflates the shape.
constexpr float kHullMargin = 0.005f;
}  // namespace

SNOOZLE_REGISTER(MeshCollider);

void MeshCollider::describe(TypeBuilder<MeshCollider>& b) {
    b.field("vertices", &MeshCollider::vertices_);
}

void MeshCollider::setVertices(std::vector<Vec3> points) {
    vertices_ = std::move(points);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const Vec3& scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& v : vertices_)
        hull->addPoint(bullet::toBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
}

float MeshCollider::volume(const Vec3& scale) const {
    // The bounding box is close enough for a centre-of-mass weight.
    if (vertices_.empty()) return 0;
    Vec3 lo = vertices_[0] * scale, hi = lo;
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v * scale);
        hi = glm::max(hi, v * scale);
    }
    Vec3 d = hi - lo;
    return d.x * d.y * d.z;
}

}  // namespace snoozle
