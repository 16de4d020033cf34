#pragma once
#include <vector>

#include "platform/render/Renderer.hpp"

namespace snoozle {

/// One corner of a line's camera-facing ribbon, in world space.
struct LineVertex {
    Vec3 position;
    Vec4 color;
    Vec2 uv;  ///< u runs 0..1 along the line, v is 0 on one edge and 1 on the other
};

/// A polyline drawn as a ribbon that faces the camera, its width going from startWidth at the
/// first point to endWidth at the last. Points are in world space unless useWorldSpace is off
/// (then they move with the object).
class LineRenderer : public Renderer {
    SNOOZLE_COMPONENT(LineRenderer, Renderer)
  public:
    std::vector<Vec3> points;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Vec4 color{1, 1, 1, 1};  ///< multiplies the material colour
    bool useWorldSpace = true;
    bool loop = false;  ///< joins the last point back to the first

    LineRenderer() { castShadows = receiveShadows = false; }
    /// Scene fields.
    static void describe(TypeBuilder<LineRenderer>& b);

    /// Number of points.
    int positionCount() const { return static_cast<int>(points.size()); }
    /// Grows or shrinks the point list (new points at the origin).
    void setPositionCount(int count);
    /// Sets one point; an index outside the list is ignored.
    void setPosition(int index, const Vec3& p);
    /// A point, or zero outside the list.
    Vec3 position(int index) const;
    /// Sets both widths.
    void setWidth(float start, float end) { startWidth = start, endWidth = end; }
    /// Point i in world space.
    Vec3 worldPoint(int index) const;
    /// Fills out with two vertices per point (plus the closing pair for a loop), as a strip
    /// facing viewer; out is reused, so steady drawing does not allocate.
    void buildRibbon(const Vec3& viewer, std::vector<LineVertex>& out) const;
};

}  // namespace snoozle
