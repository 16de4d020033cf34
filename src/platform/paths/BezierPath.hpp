#pragma once
// A bezier path on a scene object. The curve lives in the object's local space and every query
// goes through the object's transform as it is at that moment, so code can move, turn, scale
// or re-parent path objects at run time. Sampling is cached in local space and rebuilt only when
// the authored curve changes.
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Math.hpp"
#include "platform/paths/BezierCurve.hpp"
#include "platform/paths/EndOfPath.hpp"
#include "platform/paths/PathMeasure.hpp"
#include "platform/paths/VertexPath.hpp"

namespace snoozle {

/// Path component: anchors plus explicit or auto-smooth controls, queried in world space.
class BezierPath : public Component {
    SNOOZLE_COMPONENT(BezierPath, Component)

  public:
    /// Scene fields: anchors, controls (two per segment: out of its first anchor, into its
    /// second; absolute local positions), closed, autoSmooth, spacing.
    static void describe(TypeBuilder<BezierPath>& b);

    /// Builds the sampling at scene load rather than at the first query.
    void onCreate() override;

    /// Local anchor positions.
    const std::vector<Vec3>& anchors() const { return anchors_; }
    /// Replaces the anchors; the sampling is rebuilt at the next query.
    void setAnchors(std::vector<Vec3> anchors);
    /// Local control points, two per segment; handles left out are auto-smoothed.
    const std::vector<Vec3>& controls() const { return controls_; }
    /// Replaces the controls; the sampling is rebuilt at the next query.
    void setControls(std::vector<Vec3> controls);
    /// Whether a segment joins the last anchor back to the first.
    bool closed() const { return closed_; }
    /// Opens or closes the path; the sampling is rebuilt at the next query.
    void setClosed(bool closed);
    /// Whether every handle is auto-smoothed from the anchors, ignoring the controls.
    bool autoSmooth() const { return autoSmooth_; }
    /// Switches between auto-smooth and explicit handles; rebuilt at the next query.
    void setAutoSmooth(bool on);
    /// Vertex spacing of the sampling in local units.
    float spacing() const { return spacing_; }
    /// Sets the vertex spacing (non-positive means the default); rebuilt at the next query.
    void setSpacing(float spacing);
    /// Rebuilds after the fields were written directly rather than through the setters.
    void refresh();

    /// The authored curve in local space.
    const BezierCurve& curve() const;
    /// The sampling in local space.
    const VertexPath& vertexPath() const;

    /// World length (changes only with the object's scale).
    float length() const;
    /// World point at distance d along the path under the end rule.
    Vec3 pointAtDistance(float d, EndOfPath end = EndOfPath::Loop) const;
    /// World unit tangent (the direction of increasing distance) at distance d.
    Vec3 directionAtDistance(float d, EndOfPath end = EndOfPath::Loop) const;
    /// World unit normal at distance d: square to the tangent, rotation-minimising.
    Vec3 normalAtDistance(float d, EndOfPath end = EndOfPath::Loop) const;
    /// World rotation at distance d: +z along the tangent, +y along the normal.
    Quat rotationAtDistance(float d, EndOfPath end = EndOfPath::Loop) const;
    /// World point of the path nearest to a world point.
    Vec3 closestPoint(const Vec3& worldPoint) const;
    /// Distance along the path of closestPoint: exactly 0 or length() at an open path's ends,
    /// in [0, length()) on a closed one.
    float closestDistance(const Vec3& worldPoint) const;

  private:
    // The sampling and the world table, seen through one transform at the time of a query.
    struct View {
        Mat4 toWorld;
        const VertexPath& path;
        const PathMeasure& measure;
    };
    struct Cache {
        bool built = false;
        BezierCurve curve;
        VertexPath vertices;
        PathMeasure measure;
    };

    std::vector<BezierCurve::Anchor> buildAnchors() const;
    const Cache& built() const;
    View view() const;
    PathSpot spotAt(const View& v, float d, EndOfPath end) const;
    PathSpot closestSpot(const View& v, const Vec3& worldPoint) const;
    Vec3 worldDirection(const View& v, PathSpot at) const;
    Vec3 worldNormal(const View& v, PathSpot at) const;

    std::vector<Vec3> anchors_;
    std::vector<Vec3> controls_;
    bool closed_ = false;
    bool autoSmooth_ = false;
    float spacing_ = VertexPath::kDefaultSpacing;

    mutable Cache cache_;
};

}  // namespace snoozle
