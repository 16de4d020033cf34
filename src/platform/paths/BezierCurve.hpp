#pragma once
// A chain of cubic bezier segments in the path object's local space, with a cached arc-length
// table so that distance queries cost a binary search and a few curve evaluations.
#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Math.hpp"
#include "platform/paths/EndOfPath.hpp"

namespace snoozle {

/// Piecewise cubic bezier path through anchors, open or looped, queried by distance or time.
class BezierCurve {
  public:
    /// One point the curve passes through; handles are absolute local positions.
    struct Anchor {
        Vec3 position{0};
        Vec3 handleIn{0};
        Vec3 handleOut{0};
    };

    /// Arc-length table rows per segment; enough to keep length and inversion errors far
    /// below a millimetre on level-sized segments while the coarse closest search stays cheap.
    static constexpr int kSamplesPerSegment = 32;

    /// Empty curve: length 0, every point at the origin.
    BezierCurve() = default;
    /// Curve through the anchors; a closed curve adds a segment from the last anchor back to the
    /// first.
    BezierCurve(std::vector<Anchor> anchors, bool closed);

    /// Curve through the points with smooth handles a third of the way to each neighbour.
    static BezierCurve fromPoints(std::span<const Vec3> points, bool closed);
    /// Anchors through the points with the smooth handles of fromPoints: each pair lies on the
    /// line from the previous to the next point, so the curve turns without a corner.
    static std::vector<Anchor> smoothAnchors(std::span<const Vec3> points, bool closed);
    /// Curve from p0, c0, c1, p1, c2, c3, p2 ...; a closed curve takes two more control points
    /// for the closing segment. Trailing points that do not complete a segment are ignored.
    static BezierCurve fromControlPoints(std::span<const Vec3> points, bool closed);

    /// Replaces all anchors and the closed flag and rebuilds the table.
    void setAnchors(std::vector<Anchor> anchors, bool closed);
    /// Replaces one anchor (ignored when out of range) and rebuilds the table.
    void setAnchor(std::size_t index, const Anchor& anchor);
    /// Opens or loops the curve and rebuilds the table.
    void setClosed(bool closed);
    /// The anchors as given.
    const std::vector<Anchor>& anchors() const { return anchors_; }
    /// Whether the curve loops back to its first anchor.
    bool closed() const { return closed_; }
    /// Number of cubic segments (anchors - 1 when open, anchors when closed, 0 below 2 anchors).
    std::size_t segmentCount() const { return segments_.size(); }

    /// Total arc length.
    float length() const { return length_; }
    /// Point at distance d, mapped onto [0, L] by the end rule.
    Vec3 pointAtDistance(float d, EndOfPath end = EndOfPath::Loop) const;
    /// Unit tangent at distance d; +z when the curve has no extent.
    Vec3 directionAtDistance(float d, EndOfPath end = EndOfPath::Loop) const;
    /// A point of the curve with its unit tangent.
    struct Sample {
        Vec3 point{0};
        Vec3 direction{0, 0, 1};
    };
    /// Point and unit tangent at distance d, for the cost of one distance lookup.
    Sample sampleAtDistance(float d, EndOfPath end = EndOfPath::Loop) const;
    /// Rotation whose +z follows the tangent at distance d and whose +y leans towards up.
    Quat rotationAtDistance(float d, EndOfPath end = EndOfPath::Loop,
                            Vec3 up = Vec3(0, 1, 0)) const;

    /// Point at normalised time t in [0, 1] (clamped), each segment taking an equal share.
    Vec3 pointAtTime(float t) const;
    /// Unit tangent at normalised time t in [0, 1] (clamped); +z when it has no direction.
    Vec3 tangentAtTime(float t) const;
    /// Normalised time of distance d, mapped by the end rule.
    float timeAtDistance(float d, EndOfPath end = EndOfPath::Loop) const;
    /// Distance from the start in [0, L] of normalised time t (clamped to [0, 1]).
    float distanceAtTime(float t) const;

    /// Distance along the curve in [0, L] of the point closest to p; exactly 0 or L when the
    /// closest point is the start or the end of an open curve.
    float closestDistance(const Vec3& p) const;
    /// Point of the curve closest to p.
    Vec3 closestPoint(const Vec3& p) const;

  private:
    // Control points widened to double so that closest-point refinement can tell a point
    // just inside the end from the end itself.
    struct Segment {
        glm::dvec3 p0, c0, c1, p1;
        glm::dvec3 point(double t) const;
        glm::dvec3 derivative(double t) const;
        glm::dvec3 secondDerivative(double t) const;
        glm::dvec3 thirdDerivative() const;
        double hullLength() const;
        double arcLength(double t0, double t1) const;
        Vec3 direction(double t) const;
    };
    // A point on the curve: segment index and local time in [0, 1]; keeps segment ends apart
    // from the start of the next (possibly collapsed) segment.
    struct Location {
        std::size_t segment;
        double t;
    };
    struct Candidate {
        Location at;
        double distance2;
    };

    void rebuild();
    void buildSegments();
    void buildTable();
    Vec3 fallbackPoint() const;
    Location locateTime(double u) const;
    Location rowLocation(std::size_t row) const;
    glm::dvec3 evaluate(Location at) const;
    Vec3 tangent(Location at) const;
    double resolve(float d, EndOfPath end) const;
    static double invertSlice(const Segment& s, double lo, double base, double r);
    Location locateDistance(float d, EndOfPath end) const;
    double distanceAt(Location at) const;
    std::size_t nearestRow(const Vec3& p) const;
    Candidate refineSlice(const glm::dvec3& p, std::size_t slice) const;
    Location closestLocation(const Vec3& p) const;

    std::vector<Anchor> anchors_;
    bool closed_ = false;
    std::vector<Segment> segments_;
    // Row k sits at segment k / kSamplesPerSegment, local time (k % kSamplesPerSegment) /
    // kSamplesPerSegment.
    std::vector<double> cumulative_;
    std::vector<Vec3> samples_;
    float length_ = 0;
};

}  // namespace snoozle
