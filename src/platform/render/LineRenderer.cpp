/*
 * Stores a polyline and expands it into a strip that faces a given viewer. buildRibbon reads each
 * point through worldPoint, which applies the object's transform when useWorldSpace is off, and
 * emits two vertices on opposite sides of it. The result depends on the viewer's position, so it
 * must be rebuilt when the viewer or the points move.
 */
#include "platform/render/LineRenderer.hpp"

#include "platform/core/Transform.hpp"

namespace snoozle {

SNOOZLE_REGISTER(LineRenderer);

void LineRenderer::describe(TypeBuilder<LineRenderer>& b) {
    b.field("points", &LineRenderer::points)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("color", &LineRenderer::color)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop);
}

void LineRenderer::setPositionCount(int count) {
    points.resize(std::size_t(std::max(count, 0)), Vec3(0));
}

void LineRenderer::setPosition(int index, const Vec3& p) {
    if (index >= 0 && index < positionCount()) points[std::size_t(index)] = p;
}

Vec3 LineRenderer::position(int index) const {
    return index >= 0 && index < positionCount() ? points[std::size_t(index)] : Vec3(0);
}

Vec3 LineRenderer::worldPoint(int index) const {
    const Vec3 p = position(index);
    return useWorldSpace ? p : transform().transformPoint(p);
}

void LineRenderer::buildRibbon(const Vec3& viewer, std::vector<LineVertex>& out) const {
    out.clear();
    const int n = positionCount();
    if (n < 2) return;
    // A loop revisits point 0 as an extra last corner to close the strip: 4 points give 5 corners,
    // with t = 0, 0.25, 0.5, 0.75 and 1. The check for n < 2 keeps corners - 1 above zero.
    const int corners = loop ? n + 1 : n;
    for (int i = 0; i < corners; ++i) {
        const float t = float(i) / float(corners - 1);
        const Vec3 p = worldPoint(i % n);
        // The ribbon's edge direction is across both neighbouring segments and the view ray.
        const Vec3 prev = i > 0 ? worldPoint((i - 1) % n) : (loop ? worldPoint(n - 1) : p);
        const Vec3 next =
            i + 1 < corners ? worldPoint((i + 1) % n) : (loop ? worldPoint(1 % n) : p);
        const Vec3 along = math::normalize(next - prev);
        Vec3 side = math::normalize(glm::cross(along, viewer - p));
        // A line pointing straight at the viewer has no sideways direction; without a fallback
        // both vertices would fall on p and the ribbon would have no width there.
        if (side == Vec3(0)) side = math::kUp;
        // Widths 0.2 and 0.4 at t = 0.5 give 0.3, so each edge lies 0.15 from the point.
        const float half = math::lerp(startWidth, endWidth, t) * 0.5f;
        out.push_back({p - side * half, color, Vec2(t, 0)});
        out.push_back({p + side * half, color, Vec2(t, 1)});
    }
}

}  // namespace snoozle
