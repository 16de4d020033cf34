/*
 * Checks BezierPath, the component that places a curve in the scene and answers distance queries
 * in world space from evenly spaced samples. The fixture builds a path under a parent object, the
 * tests change its authoring or its transforms, and results are compared with WorldReference, a
 * much dense polyline taken from the same anchors. Samples are kept in local space and the
 * transform is applied when a query is made, so moving a path needs no refresh, whereas writing
 * its fields directly does. As with the curve itself, queries default to EndOfPath::Loop.
 */
#include "platform/paths/BezierPath.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {
namespace {

float gap(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

// Dense world polyline of a path's exact curve seen through its transform, in double, as ground
// truth for lengths, points and closest points.
struct WorldReference {
    std::vector<glm::dvec3> points;
    // World length up to the point of the same index, starting at 0.
    std::vector<double> along;

    // Evaluates the cubic segments in double straight from the curve's anchors.
    WorldReference(const BezierPath& path, int stepsPerSegment) {
        // The matrix is read once, so a reference describes the pose at construction and must be
        // built after the transform has been changed.
        const glm::dmat4 m(path.transform().localToWorld());
        const auto& a = path.curve().anchors();
        // Points are mapped to the world before they are measured, so the lengths stay right under
        // uneven scale, where scaling a local length would not be.
        auto add = [&](const glm::dvec3& local) {
            points.emplace_back(m * glm::dvec4(local, 1.0));
            const std::size_t n = points.size();
            along.push_back(n == 1 ? 0.0
                                   : along.back() + glm::length(points[n - 1] - points[n - 2]));
        };
        add(glm::dvec3(a.empty() ? Vec3(0) : a[0].position));
        // The wrapped index lets the closing segment of a loop end at the first anchor.
        for (std::size_t s = 0; s < path.curve().segmentCount(); ++s) {
            const glm::dvec3 p0(a[s].position), c0(a[s].handleOut);
            const glm::dvec3 c1(a[(s + 1) % a.size()].handleIn), p1(a[(s + 1) % a.size()].position);
            for (int k = 1; k <= stepsPerSegment; ++k) {
                const double t = double(k) / stepsPerSegment, u = 1 - t;
                add(p0 * (u * u * u) + c0 * (3 * u * u * t) + c1 * (3 * u * t * t) +
                    p1 * (t * t * t));
            }
        }
    }
    double length() const { return along.back(); }
    glm::dvec3 atDistance(double s) const {
        const auto it = std::lower_bound(along.begin(), along.end(), s);
        // The index is kept between 1 and the last one so that there is a chord to interpolate on,
        // also for s = 0, where the search returns the first vertex.
        const std::size_t i = std::clamp<std::size_t>(it - along.begin(), 1, along.size() - 1);
        const double span = along[i] - along[i - 1];
        return glm::mix(points[i - 1], points[i], span > 0 ? (s - along[i - 1]) / span : 0.0);
    }
    // Nearest distance from p to the polyline and the distance along it of that point.
    std::pair<double, double> closest(const glm::dvec3& p) const {
        double best = std::numeric_limits<double>::max(), at = 0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const glm::dvec3 e = points[i] - points[i - 1];
            const double f = std::clamp(glm::dot(p - points[i - 1], e) / glm::dot(e, e), 0.0, 1.0);
            const double d = glm::length(points[i - 1] + e * f - p);
            // The strict comparison keeps the earliest of equally near places. The distance along
            // the path is advanced by the same fraction f that located the point on the chord.
            if (d < best) best = d, at = along[i - 1] + f * (along[i] - along[i - 1]);
        }
        return {best, at};
    }
};

// A level-like open path: an S in the x-y plane with a little depth, explicit controls.
std::vector<Vec3> sAnchors() {
    return {{0, 0, 0}, {4, 2, 0.5f}, {8, -2, -0.5f}, {12, 0, 0}};
}

class BezierPathTest : public ::testing::Test {
  protected:
    // Loads a scene holding a parent object and a path object under it.
    BezierPath& makePath(std::vector<Vec3> anchors, bool closed = false, bool smooth = true) {
        // Each call loads a new scene, so tests use only the path from their latest call. The
        // frame after the load runs before the objects are looked up.
        engine.loadScene([](Scene& s) {
            GameObject& parent = s.createObject("Parent");
            s.createObject("Path", &parent.transform()).addComponent<BezierPath>();
        });
        engine.frame(1.0 / 60);
        BezierPath& path = *engine.scene().findObject("Path")->getComponent<BezierPath>();
        path.setAnchors(std::move(anchors));
        path.setClosed(closed);
        path.setAutoSmooth(smooth);
        return path;
    }
    // Looked up on each use instead of stored, because makePath replaces the scene that holds the
    // object.
    Transform& parent() { return engine.scene().findObject("Parent")->transform(); }

    Engine engine;
};

TEST_F(BezierPathTest, StraightLineLengthAndPointsAreExact) {
    BezierPath& line = makePath({{0, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(line.length(), 10.0f, 1e-5f);
    // Points are read under Stop because Loop would send 0 to x = 10; the direction is the same
    // along the whole line, so there the rule does not matter.
    for (float d : {0.0f, 0.05f, 2.5f, 7.3f, 9.99f}) {
        EXPECT_LT(gap(line.pointAtDistance(d, EndOfPath::Stop), Vec3(d, 0, 0)), 1e-5f) << d;
        EXPECT_LT(gap(line.directionAtDistance(d), math::kRight), 1e-6f) << d;
    }
    EXPECT_EQ(line.pointAtDistance(line.length(), EndOfPath::Stop), Vec3(10, 0, 0));
}

TEST_F(BezierPathTest, QuarterCircleLengthMatchesAnalyticAndFineSamplingAtAnySpacing) {
    const float r = 5.0f, k = 0.5522847498f * r;
    BezierPath& arc = makePath({{r, 0, 0}, {0, r, 0}}, false, false);
    // The controls are the handle leaving the first anchor and the one entering the second.
    // Smoothing is switched off above, otherwise they would be ignored.
    arc.setControls({{r, k, 0}, {k, r, 0}});
    for (float spacing : {0.01f, 0.1f, 0.7f, 3.0f}) {
        SCOPED_TRACE(spacing);
        arc.setSpacing(spacing);
        const WorldReference ref(arc, 100000);
        // The length must come from the curve and not from its chords: at a spacing of 3 the arc
        // has 3 chords that add up to about 7.76, over 1% short of 7.85.
        EXPECT_LT(std::abs(arc.length() - ref.length()) / ref.length(), 1e-6);
        EXPECT_LT(std::abs(arc.length() - 0.5 * M_PI * r) / (0.5 * M_PI * r), 1e-3);
        // Between vertices a point sits on the chord, at most a sagitta inside the curve.
        const float sagitta = std::min(spacing, arc.length()) * spacing / (8 * r) + 1e-5f;
        // For a spacing of 3 and a radius of 5 the allowed offset is 3 * 3 / (8 * 5) = 0.225; for
        // 0.1 it shrinks to 0.00025 before the small margins are added.
        for (int i = 0; i <= 40; ++i) {
            const double s = ref.length() * i / 40.0;
            const Vec3 p = arc.pointAtDistance(float(s), EndOfPath::Stop);
            EXPECT_LT(gap(p, Vec3(ref.atDistance(s))), sagitta + 2e-5f) << s;
        }
    }
}

TEST_F(BezierPathTest, EndRulesWrapNegativeAndBeyondEndDistances) {
    BezierPath& line = makePath({{0, 0, 0}, {10, 0, 0}});
    // An offset on all three axes shows that the end rules act on the distance alone and the
    // transform is applied afterwards, so x is expected at 3 plus the value in the table.
    line.transform().setPosition(Vec3(3, 2, 1));
    const float L = 10;
    struct Case {
        float d, loop, reverse, stop;
    };
    // For d = -31, Loop goes 1 back from the end and gives 9; Reverse takes 31 as 11 into its
    // cycle of 20 and gives 20 - 11 = 9 too. At d = 37.25 the two differ, with 7.25 and 2.75.
    const std::vector<Case> cases{
        {0, L, 0, 0},
        {L, L, L, L},
        {-0.2f, 9.8f, 0.2f, 0},
        {0.2f - L, 0.2f, 9.8f, 0},
        {-0.5f * L, 5, 5, 0},
        {-L, L, L, 0},
        {-L - 0.1f, 9.9f, 9.9f, 0},
        {2.5f * L, 5, 5, L},
        {3 * L + 7.25f, 7.25f, 2.75f, L},
        {-3 * L - 1, 9, 9, 0},
        {6, 6, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("d = " + std::to_string(c.d));
        const std::pair<EndOfPath, float> rules[] = {
            {EndOfPath::Loop, c.loop}, {EndOfPath::Reverse, c.reverse}, {EndOfPath::Stop, c.stop}};
        for (const auto& [end, x] : rules) {
            EXPECT_LT(gap(line.pointAtDistance(c.d, end), Vec3(3 + x, 2, 1)), 2e-5f);
        }
    }
    // Whole multiples of the length must hit the end exactly, with no rounding left over from the
    // wrap.
    EXPECT_EQ(line.pointAtDistance(-L, EndOfPath::Loop), Vec3(13, 2, 1));
    EXPECT_EQ(line.pointAtDistance(L, EndOfPath::Stop), Vec3(13, 2, 1));
}

TEST_F(BezierPathTest, ClosestDistanceIsExactlyZeroAndLengthAtTheEnds) {
    BezierPath& path = makePath(sAnchors());
    // The game turns and moves level paths at run time; the ends must stay exact through that.
    path.transform().setPosition(Vec3(-37.5f, 4.25f, 12));
    path.transform().setEulerAngles(Vec3(85, 0, 0));
    // Read after the path has been placed, because the expected values below are compared with it
    // exactly.
    const float L = path.length();
    const Vec3 start = path.pointAtDistance(0, EndOfPath::Stop);
    const Vec3 end = path.pointAtDistance(L, EndOfPath::Stop);
    const Vec3 outStart = -path.directionAtDistance(0, EndOfPath::Stop);
    const Vec3 outEnd = path.directionAtDistance(L, EndOfPath::Stop);
    // Off to the side square to the bend (along the binormal) the end stays the nearest point.
    const Vec3 bendEnd = outEnd - path.directionAtDistance(L - 0.5f, EndOfPath::Stop);
    // outStart is the negated direction at 0, so this sum is the change of direction over the
    // first half unit, the counterpart of bendEnd.
    const Vec3 bendStart = path.directionAtDistance(0.5f) + outStart;
    // The cross product of the direction and its change is square to the plane of the bend. Moving
    // that way brings p no closer to the rest of the curve.
    const Vec3 sideEnd = math::normalize(glm::cross(outEnd, bendEnd));
    const Vec3 sideStart = math::normalize(glm::cross(outStart, bendStart));
    for (float ahead : {0.0f, 1e-5f, 1e-3f, 0.2f, 5.0f}) {
        for (float off : {0.0f, 0.01f, -0.4f}) {
            SCOPED_TRACE(std::to_string(ahead) + " " + std::to_string(off));
            // A distance that falls short of L by one rounding step would fail here, so code
            // testing for the end can use plain equality.
            EXPECT_EQ(path.closestDistance(end + outEnd * ahead + sideEnd * off), L);
            EXPECT_EQ(L - path.closestDistance(end + outEnd * ahead), 0.0f);
            EXPECT_EQ(path.closestDistance(start + outStart * ahead + sideStart * off), 0.0f);
            EXPECT_EQ(path.closestPoint(end + outEnd * ahead), end);
            EXPECT_EQ(path.closestPoint(start + outStart * ahead), start);
        }
    }
    // Inside the path the closest distance gives back the distance of a point on it.
    for (float d : {0.5f, 3.0f, L * 0.5f, L - 0.5f}) {
        // The tolerance is wider here because interior results depend on projection onto chords,
        // whereas the ends are snapped.
        EXPECT_NEAR(path.closestDistance(path.pointAtDistance(d)), d, 2e-3f) << d;
    }
    // A loop has no end: its seam reads as the start, and just before it as nearly L.
    BezierPath& loop = makePath({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true);
    loop.transform().setPositionAndRotation(Vec3(2, 3, 4), math::euler(0, 45, 0));
    // The seam could be reported as 0 or as the length; 0 is required for both ways of reaching
    // it.
    EXPECT_EQ(loop.closestDistance(loop.pointAtDistance(0)), 0.0f);
    EXPECT_EQ(loop.closestDistance(loop.pointAtDistance(loop.length())), 0.0f);
    EXPECT_NEAR(loop.closestDistance(loop.pointAtDistance(-0.05f)), loop.length() - 0.05f, 1e-3f);
}

// The same path under several transforms, checked against its exact curve mapped to the world.
TEST_F(BezierPathTest, WorldResultsFollowTheLiveTransform) {
    // A named change to the path's own transform or to its parent's, applied after the path has
    // been built and queried.
    struct Pose {
        std::string name;
        std::function<void(Transform& path, Transform& parent)> apply;
    };
    const std::vector<Pose> poses{
        {"moved", [](Transform& t, Transform&) { t.setPosition(Vec3(5, -1, 2)); }},
        {"turned", [](Transform& t, Transform&) { t.setEulerAngles(Vec3(85, 0, 0)); }},
        {"moved and turned",
         [](Transform& t, Transform&) {
             t.setPositionAndRotation(Vec3(-3, 7, 1), math::euler(20, 130, -15));
         }},
        {"scaled", [](Transform& t, Transform&) { t.setLocalScale(Vec3(2)); }},
        {"stretched", [](Transform& t, Transform&) { t.setLocalScale(Vec3(3, 1, 0.5f)); }},
        {"parent moved and turned",
         [](Transform&, Transform& p) {
             p.setPositionAndRotation(Vec3(10, 0, -4), math::euler(0, 90, 30));
         }},
    };
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.name);
        BezierPath& path = makePath(sAnchors());
        // Taken before the pose is applied, while neither object has been moved or scaled, and
        // used below as the unscaled length.
        const float localLength = path.length();
        const Vec3 before = path.pointAtDistance(0.3f * localLength);
        pose.apply(path.transform(), parent());
        const WorldReference ref(path, 20000);

        EXPECT_NEAR(path.length(), ref.length(), 2e-5 * ref.length());
        // Moving and turning must not change the length by even a rounding step. The choice goes
        // by the pose's name, so a new pose that scales needs "scale" or "stretch" in it, or the
        // exact comparison applies.
        if (pose.name.find("scale") == std::string::npos &&
            pose.name.find("stretch") == std::string::npos) {
            EXPECT_EQ(path.length(), localLength);
        }
        // Shows that the pose really moved the path, so results left over from the old transform
        // could not pass the checks below.
        EXPECT_GT(gap(path.pointAtDistance(0.3f * localLength), before), 0.1f);
        for (int i = 0; i <= 20; ++i) {
            const float d = path.length() * float(i) / 20.0f;
            const Vec3 p = path.pointAtDistance(d, EndOfPath::Stop);
            EXPECT_LT(gap(p, Vec3(ref.atDistance(d))), 2e-3f) << d;
            // The direction is checked against the chord between points 0.01 ahead and behind.
            // Clamping to the path makes this one-sided at the ends, where the difference would
            // otherwise reach beyond them.
            const Vec3 ahead =
                path.pointAtDistance(std::min(d + 1e-2f, path.length()), EndOfPath::Stop);
            const Vec3 behind = path.pointAtDistance(std::max(d - 1e-2f, 0.0f), EndOfPath::Stop);
            EXPECT_GT(glm::dot(path.directionAtDistance(d, EndOfPath::Stop),
                               math::normalize(ahead - behind)),
                      0.995f)
                << d;
        }
        // Closest queries from points around the path agree with brute force in the world.
        for (int i = 0; i < 40; ++i) {
            // The added 0.37 keeps the queries away from both ends: they run from about 0.9% to
            // 98.4% of the length.
            const float d = path.length() * (float(i) + 0.37f) / 40.0f;
            // The offset is at most 0.9 units long and its direction changes with i, so the
            // queries lie on different sides of the path.
            const Vec3 q = path.pointAtDistance(d) +
                           Vec3(std::sin(float(i)), std::cos(1.3f * float(i)), 0.5f) * 0.6f;
            const auto [expectedGap, expectedAlong] = ref.closest(glm::dvec3(q));
            EXPECT_NEAR(gap(path.closestPoint(q), q), expectedGap, 2e-3) << i;
            // This tolerance is ten times that of the gap, because near the closest point the gap
            // hardly changes while the place along the path still moves.
            EXPECT_NEAR(path.closestDistance(q), expectedAlong, 2e-2) << i;
        }
    }
}

TEST_F(BezierPathTest, NormalsStaySmoothAndSquareAlongSCurves) {
    struct Curve {
        std::string name;
        std::vector<Vec3> anchors;
        bool closed;
    };
    // The S shapes reverse their bend, where a normal derived from the curvature would flip sides.
    // The climbing path runs almost straight up, where a normal projected from world up would have
    // next to nothing to work with.
    const std::vector<Curve> curves{
        {"flat S", {{0, 0, 0}, {3, 3, 0}, {6, -3, 0}, {9, 3, 0}, {12, 0, 0}}, false},
        {"twisted S", {{0, 0, 0}, {3, 3, 2}, {6, -3, -2}, {9, 3, 4}, {12, 0, 0}}, false},
        {"climbing", {{0, 0, 0}, {0, 5, 0.01f}, {0, 10, 3}, {4, 12, 3}}, false},
        {"knotted loop", {{0, 0, 0}, {4, 3, 2}, {8, 0, -2}, {4, -3, 3}}, true},
    };
    for (const Curve& c : curves) {
        SCOPED_TRACE(c.name);
        BezierPath& path = makePath(c.anchors, c.closed);
        // A turned object makes sure that normals, directions and rotations are all given in world
        // space.
        path.transform().setEulerAngles(Vec3(30, 60, 0));
        const float L = path.length();
        Vec3 previous = path.normalAtDistance(0, EndOfPath::Stop);
        // Steps of 0.01 keep neighbours close enough for the comparison with previous to tell a
        // jump from an ordinary turn; 0.995 allows about 5.7 degrees between them.
        for (float d = 0.01f; d <= L; d += 0.01f) {
            const Vec3 n = path.normalAtDistance(d, EndOfPath::Stop);
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << d;
            EXPECT_LT(std::abs(glm::dot(n, path.directionAtDistance(d, EndOfPath::Stop))), 1e-4f);
            // A flip or a jump would turn the normal by far more than 0.01 m of path can.
            ASSERT_GT(glm::dot(n, previous), 0.995f) << d;
            previous = n;
            // The rotation must agree with the normal, so an object oriented by it has its up axis
            // along n.
            const Quat q = path.rotationAtDistance(d, EndOfPath::Stop);
            EXPECT_LT(gap(q * math::kUp, n), 1e-3f) << d;
        }
        if (c.closed) {
            EXPECT_GT(glm::dot(path.normalAtDistance(-1e-3f), previous), 0.995f);
        }
    }
    // A plane curve keeps its frame in the plane: the normal of a flat S never leaves it.
    BezierPath& flat = makePath(curves[0].anchors);
    // Unlike the paths in the loop above, this one is not turned, so the curve's plane z = 0 is
    // also a plane of the world.
    for (float d = 0; d < flat.length(); d += 0.25f) {
        EXPECT_LT(std::abs(flat.normalAtDistance(d).z), 1e-4f) << d;
        EXPECT_GT(flat.normalAtDistance(d).y, 0.0f) << d;
    }
    // Straight up or down, the normal is what up becomes when the path pitches that way.
    EXPECT_EQ(makePath({{0, 0, 0}, {0, 5, 0}}).normalAtDistance(2), Vec3(0, 0, -1));
    EXPECT_EQ(makePath({{0, 5, 0}, {0, 0, 0}}).normalAtDistance(2), Vec3(0, 0, 1));
    // A ground path has world up as its normal everywhere.
    BezierPath& ground = makePath({{0, 0, 0}, {4, 0, 3}, {8, 0, -3}, {12, 0, 0}});
    for (float d = 0; d < ground.length(); d += 0.25f) {
        EXPECT_LT(gap(ground.normalAtDistance(d), math::kUp), 1e-4f) << d;
    }
}

TEST_F(BezierPathTest, AutoSmoothControlsComeFromTheAnchors) {
    const std::vector<Vec3> anchors{{0, 0, 0}, {3, 2, 0}, {7, 1, 1}, {10, 4, 0}};
    BezierPath& path = makePath(anchors, false, true);
    // Set while smoothing is on, these far-off controls must leave the curve alone, yet they are
    // kept and come into effect once smoothing is switched off below.
    path.setControls({{50, 50, 50}, {-50, 0, 0}});
    path.setSpacing(0.01f);  // keeps chords within a few micrometres of the curve
    const auto& curve = path.curve().anchors();
    ASSERT_EQ(curve.size(), anchors.size());
    // The first and last anchors are skipped because they lack a neighbour on one side.
    for (std::size_t i = 1; i + 1 < anchors.size(); ++i) {
        SCOPED_TRACE(i);
        // Both handles lie on the line from the previous to the next anchor, a third of the
        // way to each neighbour, so the curve has no corner at the anchor.
        const Vec3 dir = math::normalize(anchors[i + 1] - anchors[i - 1]);
        EXPECT_LT(gap(curve[i].handleOut,
                      anchors[i] + dir * (glm::length(anchors[i + 1] - anchors[i]) / 3.0f)),
                  1e-5f);
        EXPECT_LT(gap(curve[i].handleIn,
                      anchors[i] - dir * (glm::length(anchors[i] - anchors[i - 1]) / 3.0f)),
                  1e-5f);
        // Finding the anchor's distance first allows the directions 0.05 before and after it to be
        // compared; a corner would show as a drop in their dot product.
        const float at = path.closestDistance(anchors[i]);
        EXPECT_LT(gap(path.pointAtDistance(at), anchors[i]), 2e-5f);
        EXPECT_GT(
            glm::dot(path.directionAtDistance(at - 0.05f), path.directionAtDistance(at + 0.05f)),
            0.99f);
    }
    // Explicit mode takes the controls it is given and smooths the handles left out.
    path.setAutoSmooth(false);
    // Two controls cover only the first segment: its outgoing handle at anchor 0 and its incoming
    // handle at anchor 1. The handle leaving anchor 1 has no control and falls back to the
    // smoothed one.
    EXPECT_EQ(path.curve().anchors()[0].handleOut, Vec3(50, 50, 50));
    EXPECT_EQ(path.curve().anchors()[1].handleIn, Vec3(-50, 0, 0));
    EXPECT_EQ(path.curve().anchors()[1].handleOut, curve[1].handleOut);
    // Collinear anchors smooth into the straight line through them.
    path.setAnchors({{0, 0, 0}, {1, 1, 1}, {4, 4, 4}});
    path.setAutoSmooth(true);
    // The distance from the origin to (4, 4, 4) is the square root of 3 * 16 = 48.
    EXPECT_NEAR(path.length(), std::sqrt(48.0f), 1e-4f);
    // A smoothed loop has no corner at its seam either.
    path.setAnchors({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}});
    path.setClosed(true);
    EXPECT_GT(glm::dot(path.directionAtDistance(-0.02f), path.directionAtDistance(0.02f)), 0.99f);
    EXPECT_LT(gap(path.pointAtDistance(path.length(), EndOfPath::Stop), Vec3(0)), 1e-5f);
}

TEST_F(BezierPathTest, SamplingFollowsSpacingAndAuthoringButNotTheTransform) {
    BezierPath& path = makePath(sAnchors());
    EXPECT_EQ(path.spacing(), VertexPath::kDefaultSpacing);
    // Measured once up front: spacing changes the sampling but not the length, so the same value
    // serves for all spacings below.
    const float L = path.length();
    for (float spacing : {0.05f, 0.1f, 0.33f, 1.0f, 100.0f}) {
        SCOPED_TRACE(spacing);
        path.setSpacing(spacing);
        const VertexPath& v = path.vertexPath();
        // Rounding up makes the spacing an upper limit for the chords: a 10 unit path at 0.33 gets
        // 31 chords of about 0.323 each. A spacing longer than the path still leaves one chord.
        EXPECT_EQ(v.chordCount(), std::size_t(std::ceil(L / spacing)));
        EXPECT_EQ(v.along().front(), 0.0f);
        // The last sample must equal the reported length exactly, since queries at the end rely on
        // the two being the same number.
        EXPECT_EQ(v.along().back(), path.length());
        for (std::size_t i = 1; i < v.vertexCount(); ++i) {
            EXPECT_NEAR(v.along()[i] - v.along()[i - 1], L / float(v.chordCount()), 1e-4f);
        }
    }
    // A negative spacing cannot divide the path and is sampled as the default spacing.
    path.setSpacing(-1);
    EXPECT_EQ(path.vertexPath().chordCount(),
              std::size_t(std::ceil(L / VertexPath::kDefaultSpacing)));

    // A copy and not a reference, so that the comparison after the move is made against the old
    // values.
    const std::vector<Vec3> local = path.vertexPath().vertices();
    path.transform().setPositionAndRotation(Vec3(1, 2, 3), math::euler(10, 20, 30));
    // A query after the move gives the path an occasion to resample, which it must not take: the
    // vertices are local and do not depend on the transform.
    path.pointAtDistance(1);
    EXPECT_EQ(path.vertexPath().vertices(), local);

    // Fields written directly, as a scene loader does, take effect after refresh.
    const TypeInfo& type = typeInfoOf<BezierPath>();
    for (const char* name : {"anchors", "controls", "closed", "autoSmooth", "spacing"}) {
        EXPECT_NE(type.findField(name), nullptr) << name;
    }
    const FieldInfo& anchors = *type.findField("anchors");
    // The field's address is untyped, so the type is confirmed before the cast below; a mismatch
    // ends the test here.
    ASSERT_EQ(anchors.valueType, typeid(std::vector<Vec3>));
    *static_cast<std::vector<Vec3>*>(anchors.address(path)) = {{0, 0, 0}, {0, 0, 20}};
    // Writing through the address bypasses the setters, so nothing else tells the path to rebuild
    // its curve and samples.
    path.refresh();
    EXPECT_NEAR(path.length(), 20.0f, 1e-4f);
}

TEST_F(BezierPathTest, InstantiatedPathIsACopyInItsOwnPlace) {
    BezierPath& path = makePath(sAnchors());
    path.setSpacing(0.5f);
    GameObject& copy =
        engine.scene().instantiate(path.gameObject(), Vec3(0, 10, 0), math::identity());
    const BezierPath& clone = *copy.getComponent<BezierPath>();
    EXPECT_EQ(clone.anchors(), path.anchors());
    EXPECT_EQ(clone.spacing(), 0.5f);
    EXPECT_EQ(clone.length(), path.length());
    // Each point is taken relative to its own object's position, which leaves the shared shape to
    // compare.
    EXPECT_LT(gap(clone.pointAtDistance(4) - Vec3(0, 10, 0),
                  path.pointAtDistance(4) - path.transform().position()),
              1e-4f);
}

TEST_F(BezierPathTest, DegeneratePathsAnswerWithoutNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // No anchors, a single one, and two in the same place: all three give a path without length.
    for (const std::vector<Vec3>& anchors : {std::vector<Vec3>{}, std::vector<Vec3>{{1, 2, 3}},
                                             std::vector<Vec3>{{1, 2, 3}, {1, 2, 3}}}) {
        SCOPED_TRACE(anchors.size());
        BezierPath& path = makePath(anchors);
        path.transform().setPosition(Vec3(1, 0, 0));
        EXPECT_EQ(path.length(), 0.0f);
        // The transform still applies: the empty path answers with its own position, and the
        // others with (1, 2, 3) moved by 1 along x.
        const Vec3 expected = anchors.empty() ? Vec3(1, 0, 0) : Vec3(2, 2, 3);
        for (float d : {0.0f, 5.0f, -5.0f, nan}) {
            EXPECT_EQ(path.pointAtDistance(d), expected);
            // Direction and normal must keep unit length although there is no extent to derive
            // them from, so normalizing a zero vector is ruled out.
            EXPECT_NEAR(glm::length(path.directionAtDistance(d)), 1.0f, 1e-5f);
            EXPECT_NEAR(glm::length(path.normalAtDistance(d)), 1.0f, 1e-5f);
        }
        EXPECT_EQ(path.closestDistance(Vec3(4, 4, 4)), 0.0f);
        EXPECT_EQ(path.closestPoint(Vec3(nan, 0, 0)), expected);
    }
}

}  // namespace
}  // namespace snoozle
