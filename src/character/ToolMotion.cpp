#include "character/ToolMotion.hpp"

#include <algorithm>

namespace snoozle {
namespace {
// The tool's x: a little behind or ahead of the handle once the drag passes the bounds.
float toolX(float s, float handleX, float targetX, float behind, float ahead) {
    if (s <= behind) return handleX - 0.18f;
    if (s >= ahead) return handleX + 0.15f;
    return targetX;
}
}  // namespace

Vec3 ToolMotion::broomPosition(float s, const Vec3& handle, const Vec3& target,
                               float initialTargetY, const Vec3& broom) {
    return {toolX(s, handle.x, target.x, -0.18f, 0.15f), broom.y,
            (initialTargetY - target.y) * 0.5f};
}

Vec3 ToolMotion::swordPosition(float s, const Vec3& handle, const Vec3& target, const Vec3& sword) {
    return {toolX(s, handle.x, target.x, -0.16f, 0.13f), std::min(target.y, handle.y + 0.1f),
            sword.z};
}

ToolMotion::GunStep ToolMotion::gunStep(GunKind kind, float t, float g) {
    switch (kind) {
        case GunKind::Unrestricted:
            return {t, 5, {0, 0, (g - 1.5f) * 50}, 5};
        case GunKind::Gravity: {
            // Above the ceiling the gun stays; below the floor it rests on it.
            std::optional<float> height = t;
            if (t > 3.4f && g > 3.4f)
                height.reset();
            else if (t < 0.2f && g < 0.2f)
                height = 0.2f;
            return {height, 6, {(g - 1.5f) * 25, 90, 0}, 6};
        }
        case GunKind::Standard:
            break;
    }
    const Vec3 euler{0, 180, (g - 1.5f) * 40};
    if (t > 3 && g > 3) return {3.0f, 5, euler, 5};
    if (t < 0.8f && g < 0.8f) return {0.8f, 5, euler, 5};
    return {t, 6, euler, 5};
}

}  // namespace snoozle
