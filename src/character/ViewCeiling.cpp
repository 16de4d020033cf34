#include "character/ViewCeiling.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/camera/Camera.hpp"

namespace snoozle {

float ViewCeiling::topAt(const Camera& camera, const Vec3& p) {
    const Vec3 screen = camera.worldToScreenPoint(p);
    const Vec2 size = camera.pixelSize();
    const math::Ray ray = camera.screenPointToRay({screen.x, size.y * (1 - kTopMargin)});
    // A ray running along the plane, or away from it, never bounds the height there.
    const float along = (p.z - ray.origin.z) / ray.direction.z;
    if (!std::isfinite(along) || along <= 0) return std::numeric_limits<float>::infinity();
    return ray.point(along).y;
}

float ViewCeiling::forHeld(const Camera& camera, const Vec3& limb, const Vec3& head) {
    const float headroom = topAt(camera, head) - head.y;
    return std::min(limb.y + headroom, topAt(camera, limb));
}

}  // namespace snoozle
