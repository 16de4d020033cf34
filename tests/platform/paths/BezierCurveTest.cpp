/*
 * Checks BezierCurve's queries by distance, by time and by nearest point. Expected values come
 * from straight lines worked out by hand or from Reference, a dense polyline that referenceOf
 * builds from the curve's own anchors without calling the queries under test. The end rule matters
 * throughout: without an argument, distances follow EndOfPath::Loop, under which 0 on an open path
 * means its far end, so tests that touch the ends pass Stop. The last tests feed degenerate curves
 * and non-finite input and demand finite answers.
 */
#include "platform/paths/BezierCurve.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace snoozle {
namespace {

using Anchor = BezierCurve::Anchor;

// Independent dense polyline of the curve, built in double straight from the anchors, used
// as ground truth for lengths, distances and closest points.
struct Reference {
    std::vector<glm::dvec3> points;
    // Length along the polyline up to the point of the same index; it starts at 0 and does not
    // decrease.
    std::vector<double> cumulative;

    double length() const { return cumulative.back(); }

    // Walks to the first vertex at or beyond s and interpolates on the chord that ends there. It
    // needs at least two points, and an s past the end extends the last chord.
    glm::dvec3 atDistance(double s) const {
        std::size_t i = 1;
        while (i + 1 < points.size() && cumulative[i] < s)
            ++i;
        const double span = cumulative[i] - cumulative[i - 1];
        // A zero-length chord, as coincident control points produce, answers with its start
        // instead of dividing by zero.
        const double f = span > 0 ? (s - cumulative[i - 1]) / span : 0;
        return points[i - 1] + (points[i] - points[i - 1]) * f;
    }

    // Returns how far p is from the polyline, unlike BezierCurve::closestDistance, which returns a
    // distance along the curve. It projects p on the line of each chord and clamps the result to
    // the chord's ends.
    double closestDistance(const glm::dvec3& p) const {
        double best = std::numeric_limits<double>::max();
        for (std::size_t i = 1; i < points.size(); ++i) {
            const glm::dvec3 ab = points[i] - points[i - 1];
            const double len2 = glm::dot(ab, ab);
            const double f =
                len2 > 0 ? glm::clamp(glm::dot(p - points[i - 1], ab) / len2, 0.0, 1.0) : 0;
            best = std::min(best, glm::length(points[i - 1] + ab * f - p));
        }
        return best;
    }
};

glm::dvec3 bernstein(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c,
                     const glm::dvec3& d, double t) {
    const double s = 1 - t;
    return a * (s * s * s) + b * (3 * s * s * t) + c * (3 * s * t * t) + d * (t * t * t);
}

Reference referenceOf(const BezierCurve& curve, int chordsPerSegment = 4096) {
    Reference ref;
    const auto& anchors = curve.anchors();
    // An empty curve is represented by the origin, the point BezierCurve itself reports for one.
    // The first point is added once here, and the segments below add only what follows, so shared
    // anchors are not doubled.
    ref.points.push_back(glm::dvec3(anchors.empty() ? Vec3(0) : anchors[0].position));
    ref.cumulative.push_back(0);
    for (std::size_t i = 0; i < curve.segmentCount(); ++i) {
        const Anchor& a = anchors[i];
        // The modulo matters only for the closing segment of a loop, where the anchor after the
        // last one is the first.
        const Anchor& b = anchors[(i + 1) % anchors.size()];
        for (int k = 1; k <= chordsPerSegment; ++k) {
            const glm::dvec3 p =
                bernstein(glm::dvec3(a.position), glm::dvec3(a.handleOut), glm::dvec3(b.handleIn),
                          glm::dvec3(b.position), double(k) / chordsPerSegment);
            ref.cumulative.push_back(ref.cumulative.back() + glm::length(p - ref.points.back()));
            ref.points.push_back(p);
        }
    }
    return ref;
}

float gap(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool finite(const Quat& q) {
    return std::isfinite(q.w) && finite(Vec3(q.x, q.y, q.z));
}

// Ten anchors with random handles: loops, sharp turns and near-cusps included on purpose.
BezierCurve wildPath(bool closed, unsigned seed) {
    // A fixed seed makes a failure repeatable. The x positions step by 2 from 0 to 18, while y, z
    // and the handle offsets vary by up to 2 on each axis. The two handles of an anchor are drawn
    // independently, so the path usually has a corner there.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> jitter(-2.0f, 2.0f);
    std::vector<Anchor> anchors;
    for (int i = 0; i < 10; ++i) {
        const Vec3 p(float(i) * 2.0f, jitter(rng), jitter(rng));
        anchors.push_back({p, p + Vec3(jitter(rng), jitter(rng), jitter(rng)),
                           p + Vec3(jitter(rng), jitter(rng), jitter(rng))});
    }
    return BezierCurve(anchors, closed);
}

// The same straight 10 m line along x, parameterised evenly and very unevenly (handles sitting
// on the anchors), so distance queries must not depend on the parameterisation.
std::vector<BezierCurve> straightLines() {
    const std::vector<Vec3> points{{0, 0, 0}, {10, 0, 0}};
    const std::vector<Vec3> raw{{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}};
    // The repeated middle point makes a zero-length segment that distance queries have to cross
    // without stalling or dividing by zero.
    const std::vector<Vec3> split{{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    return {BezierCurve::fromPoints(points, false), BezierCurve::fromControlPoints(raw, false),
            BezierCurve::fromPoints(split, false)};
}

TEST(BezierCurveTest, StraightLineFollowsTheEndRules) {
    // A queried distance and the x expected under each end rule; since the line runs from 0 to 10
    // on the x axis, x is also the distance after the rule is applied.
    struct Case {
        float d;
        float loopX;
        float reverseX;
        float stopX;
    };
    const float L = 10.0f;
    // Loop wraps by L but maps multiples of L to L, not to 0. Reverse runs back and forth with a
    // period of 2 * L: 37.25 is 17.25 into its cycle, which reads as 20 - 17.25 = 2.75. Stop
    // clamps to 0 and L.
    const std::vector<Case> cases{
        {0.0f, 10.0f, 0.0f, 0.0f},      {L, 10.0f, 10.0f, 10.0f},
        {-0.5f * L, 5.0f, 5.0f, 0.0f},  {0.2f - L, 0.2f, 9.8f, 0.0f},
        {-L - 0.1f, 9.9f, 9.9f, 0.0f},  {2.5f * L, 5.0f, 5.0f, 10.0f},
        {3.0f, 3.0f, 3.0f, 3.0f},       {-3.0f, 7.0f, 3.0f, 0.0f},
        {-L, 10.0f, 10.0f, 0.0f},        {1e-4f, 1e-4f, 1e-4f, 1e-4f},
        {-1e-4f, 9.9999f, 1e-4f, 0.0f}, {7.25f + 3 * L, 7.25f, 2.75f, 10.0f},
    };
    for (const BezierCurve& line : straightLines()) {
        ASSERT_NEAR(line.length(), L, 1e-5f);
        for (const Case& c : cases) {
            SCOPED_TRACE("d = " + std::to_string(c.d));
            const std::pair<EndOfPath, float> rules[] = {{EndOfPath::Loop, c.loopX},
                                                         {EndOfPath::Reverse, c.reverseX},
                                                         {EndOfPath::Stop, c.stopX}};
            for (const auto& [end, x] : rules) {
                EXPECT_LT(gap(line.pointAtDistance(c.d, end), Vec3(x, 0, 0)), 1e-4f);
            }
            // The direction stays that of the curve itself, also for negative distances, and the
            // rotation turns the forward axis onto it.
            EXPECT_LT(gap(line.directionAtDistance(c.d), math::kRight), 1e-5f);
            EXPECT_LT(gap(line.rotationAtDistance(c.d) * math::kForward, math::kRight), 1e-5f);
        }
        // The ends are compared exactly, with no tolerance, unlike the points in between.
        EXPECT_EQ(line.pointAtDistance(0.0f), Vec3(10, 0, 0)) << "0 counts back from the end";
        EXPECT_EQ(line.pointAtDistance(line.length(), EndOfPath::Stop), Vec3(10, 0, 0));
        EXPECT_EQ(line.pointAtDistance(line.length(), EndOfPath::Reverse), Vec3(10, 0, 0));
    }
}

TEST(BezierCurveTest, QuarterCircleLengthAndSpacingMatchFineSampling) {
    const float r = 5.0f;
    // The usual handle length for approximating a quarter circle with one cubic. The curve strays
    // slightly from the true arc, so it is held to 1e-6 against the fine sampling but only to 1e-3
    // against pi * r / 2.
    const float k = 0.5522847498f * r;
    const std::vector<Vec3> raw{{r, 0, 0}, {r, k, 0}, {k, r, 0}, {0, r, 0}};
    const BezierCurve arc = BezierCurve::fromControlPoints(raw, false);
    const Reference ref = referenceOf(arc, 200000);

    EXPECT_LT(std::abs(arc.length() - ref.length()) / ref.length(), 1e-6);
    EXPECT_LT(std::abs(arc.length() - 0.5 * M_PI * r) / (0.5 * M_PI * r), 1e-3);
    for (int i = 1; i <= 50; ++i) {
        const double s = ref.length() * i / 50.0;
        // Stop is needed for the last step: if the cast to float rounded s past the length, Loop
        // would wrap it to the start.
        const Vec3 p = arc.pointAtDistance(float(s), EndOfPath::Stop);
        EXPECT_LT(gap(p, Vec3(ref.atDistance(s))), 1e-5f) << s;
        EXPECT_NEAR(std::hypot(p.x, p.y), r, 2e-3);
    }
}

TEST(BezierCurveTest, WildPathDistancesMatchFineSampling) {
    const BezierCurve path = wildPath(false, 7);
    const Reference ref = referenceOf(path);
    EXPECT_LT(std::abs(path.length() - ref.length()) / ref.length(), 1e-6);
    // Both ends are left out, so the default Loop rule has nothing to wrap.
    for (int i = 1; i < 200; ++i) {
        const double s = ref.length() * i / 200.0;
        EXPECT_LT(gap(path.pointAtDistance(float(s)), Vec3(ref.atDistance(s))), 1e-4f) << s;
    }
}

TEST(BezierCurveTest, ClosedLoopWrapsThroughItsStart) {
    const std::vector<Vec3> square{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    const BezierCurve loop = BezierCurve::fromPoints(square, true);
    const float L = loop.length();
    ASSERT_EQ(loop.segmentCount(), 4u);
    // The closing side, about 4 units long, must count towards the length; 3 leaves room for the
    // smoothed corners differing between the open and the closed curve.
    EXPECT_GT(L, BezierCurve::fromPoints(square, false).length() + 3.0f);

    // On a closed curve 0 and L are the same place, so the rule that reads 0 as the far end makes
    // no difference here.
    EXPECT_LT(gap(loop.pointAtDistance(0), square[0]), 1e-5f);
    EXPECT_LT(gap(loop.pointAtDistance(L), square[0]), 1e-5f);
    for (float d : {0.3f, 1.7f, 5.0f, 9.9f, L - 0.01f}) {
        SCOPED_TRACE(d);
        EXPECT_LT(gap(loop.pointAtDistance(d + L), loop.pointAtDistance(d)), 1e-4f);
        // Several laps backwards must still land on the same spot, which a single added L would
        // not achieve.
        EXPECT_LT(gap(loop.pointAtDistance(d - 3 * L), loop.pointAtDistance(d)), 1e-4f);
    }
    // Smooth handles make the seam invisible in position and direction.
    EXPECT_LT(gap(loop.pointAtDistance(-1e-3f), loop.pointAtDistance(1e-3f)), 3e-3f);
    EXPECT_LT(gap(loop.directionAtDistance(-1e-3f), loop.directionAtDistance(1e-3f)), 1e-2f);
}

TEST(BezierCurveTest, ClosestMatchesBruteForce) {
    for (bool closed : {false, true}) {
        const BezierCurve path = wildPath(closed, 11);
        const Reference ref = referenceOf(path);
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> x(-4.0f, 22.0f), yz(-5.0f, 5.0f);
        for (int i = 0; i < 150; ++i) {
            // The box reaches beyond the path on all sides, so queries meet the ends and the
            // outside of bends as well as its interior.
            const Vec3 p(x(rng), yz(rng), yz(rng));
            SCOPED_TRACE(std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                         std::to_string(p.z) + (closed ? " closed" : " open"));
            const double expected = ref.closestDistance(glm::dvec3(p));
            const float s = path.closestDistance(p);
            ASSERT_GE(s, 0.0f);
            ASSERT_LE(s, path.length());
            // Only the gaps are compared, not the places found, because two spots on a winding
            // curve can be almost equally near to p.
            EXPECT_NEAR(gap(path.closestPoint(p), p), expected, 1e-4);
            // The returned distance must lead back to an equally near point. With Loop, an s of 0
            // on the open path would read the far end instead.
            EXPECT_NEAR(gap(path.pointAtDistance(s, EndOfPath::Stop), p), expected, 1e-4);
            // Away from the corners at anchors, the closest point sees p square to the curve.
            const Vec3 c = path.closestPoint(p);
            // The tangent breaks at anchors and the open path stops at its ends, so a nearest
            // point there need not see p at a right angle.
            const bool corner =
                std::any_of(path.anchors().begin(), path.anchors().end(),
                            [&](const Anchor& a) { return gap(a.position, c) < 1e-4f; });
            // When p almost touches the curve, p - c is mostly rounding error and its direction
            // means nothing.
            if (!corner && expected > 1e-2) {
                const Vec3 toP = math::normalize(p - c);
                EXPECT_LT(std::abs(glm::dot(toP, path.directionAtDistance(s))), 1e-3f);
            }
        }
    }
}

TEST(BezierCurveTest, ClosestSnapsExactlyToOpenEnds) {
    std::vector<Vec3> points;
    for (int i = 0; i < 6; ++i)
        points.emplace_back(float(i) * 3.0f, std::sin(float(i)), 0.0f);
    const BezierCurve path = BezierCurve::fromPoints(points, false);
    const float L = path.length();
    struct End {
        Vec3 point;
        Vec3 outward;
        float expected;
    };
    // The far end expects L and the start expects 0. The start is read by time, since distance 0
    // under Loop would give the far end.
    const std::vector<End> ends{
        {path.pointAtDistance(L, EndOfPath::Stop), path.directionAtDistance(L, EndOfPath::Stop), L},
        {path.pointAtTime(0), -path.tangentAtTime(0), 0.0f}};
    for (const End& end : ends) {
        const Vec3 side = math::normalize(glm::cross(end.outward, math::kUp));
        // A unit vector square to the outward direction and tilted out of the side axis, so that
        // off moves p sideways without bringing it back behind the end.
        const Vec3 across = math::normalize(side + glm::cross(side, end.outward));
        EXPECT_EQ(path.closestDistance(end.point), end.expected);
        for (float ahead : {1e-4f, 1e-3f, 0.05f, 1.0f, 10.0f}) {
            for (float off : {0.0f, 0.02f, -0.3f, 0.3f, 2.0f}) {
                SCOPED_TRACE(std::to_string(ahead) + " " + std::to_string(off));
                const Vec3 p = end.point + end.outward * ahead + across * off;
                // Equality is exact: a point beyond an end must yield precisely 0 or L, so that
                // callers can compare without a tolerance.
                EXPECT_EQ(path.closestDistance(p) - end.expected, 0.0f);
                EXPECT_EQ(path.closestPoint(p), end.point);
            }
        }
    }
}

TEST(BezierCurveTest, TimeAndDistanceConvertBothWays) {
    const BezierCurve path = wildPath(false, 9);
    for (int i = 1; i <= 40; ++i) {
        const float t = float(i) / 40.0f;
        SCOPED_TRACE(t);
        EXPECT_NEAR(path.timeAtDistance(path.distanceAtTime(t), EndOfPath::Stop), t, 1e-5f);
        // The factor keeps d short of the length when t is 1, so rounding cannot make Loop wrap
        // it.
        const float d = path.length() * t * 0.999f;
        EXPECT_LT(gap(path.pointAtTime(path.timeAtDistance(d)), path.pointAtDistance(d)), 1e-5f);
    }
    EXPECT_EQ(path.distanceAtTime(0), 0.0f);
    EXPECT_EQ(path.distanceAtTime(1), path.length());
    EXPECT_EQ(path.timeAtDistance(0, EndOfPath::Stop), 0.0f);
    EXPECT_EQ(path.timeAtDistance(0), 1.0f) << "under Loop, 0 counts back from the end";
    EXPECT_EQ(path.timeAtDistance(path.length(), EndOfPath::Stop), 1.0f);
    // Under Loop a quarter of the length before the start is the same place as three quarters
    // along.
    EXPECT_NEAR(path.timeAtDistance(-0.25f * path.length()),
                path.timeAtDistance(0.75f * path.length()), 1e-6f);
    // Each segment takes an equal share of time, whatever its length.
    EXPECT_LT(gap(path.pointAtTime(1.0f / 9.0f), path.anchors()[1].position), 1e-5f);
}

TEST(BezierCurveTest, TableFollowsAnchorEdits) {
    BezierCurve line = straightLines()[0];
    // Moving an anchor must also renew the cached lengths: the line now ends at x = 20, and the
    // next queries have to see it.
    line.setAnchor(1, {{20, 0, 0}, {14, 0, 0}, {20, 0, 0}});
    EXPECT_NEAR(line.length(), 20.0f, 1e-4f);
    EXPECT_EQ(line.pointAtDistance(line.length(), EndOfPath::Stop), Vec3(20, 0, 0));
    line.setClosed(true);
    EXPECT_EQ(line.segmentCount(), 2u);
    EXPECT_NEAR(line.length(), 40.0f, 1e-4f);
    // Closing adds a way back of 20, so distance 30 is 10 along the return, at x = 20 - 10 = 10.
    EXPECT_LT(gap(line.pointAtDistance(30), Vec3(10, 0, 0)), 1e-4f);
    line.setAnchors({}, false);
    EXPECT_EQ(line.length(), 0.0f);
}

TEST(BezierCurveTest, DegenerateCurvesStayFinite) {
    const Vec3 a(1, 2, 3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::string name;
        BezierCurve curve;
        Vec3 point;
    };
    // The lone anchors have handles away from their position. Their length must still be 0, so a
    // single anchor forms no segment with itself, even when closed.
    const std::vector<Case> cases{
        {"empty", BezierCurve(), Vec3(0)},
        {"one anchor", BezierCurve({{a, a + Vec3(1), a - Vec3(1)}}, false), a},
        {"one closed anchor", BezierCurve({{a, a + Vec3(1), a - Vec3(1)}}, true), a},
        {"coincident", BezierCurve({{a, a, a}, {a, a, a}}, false), a},
        {"coincident loop", BezierCurve({{a, a, a}, {a, a, a}, {a, a, a}}, true), a},
        {"coincident points", BezierCurve::fromPoints(std::vector<Vec3>{a, a, a}, false), a},
        {"lone control point", BezierCurve::fromControlPoints(std::vector<Vec3>{a}, false), a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BezierCurve& curve = c.curve;
        EXPECT_EQ(curve.length(), 0.0f);
        // With no length to wrap or clamp against, NaN and infinity included, the queries must
        // give the same point and a direction of unit length.
        for (float d : {0.0f, 1.0f, -2.5f, nan, inf}) {
            EXPECT_EQ(curve.pointAtDistance(d), c.point);
            EXPECT_NEAR(glm::length(curve.directionAtDistance(d)), 1.0f, 1e-6f);
            EXPECT_TRUE(finite(curve.rotationAtDistance(d)));
            EXPECT_TRUE(std::isfinite(curve.timeAtDistance(d)));
            EXPECT_EQ(curve.pointAtTime(d), c.point);
            EXPECT_NEAR(glm::length(curve.tangentAtTime(d)), 1.0f, 1e-6f);
            EXPECT_EQ(curve.distanceAtTime(d), 0.0f);
        }
        EXPECT_EQ(curve.closestDistance(Vec3(5, -1, 2)), 0.0f);
        EXPECT_EQ(curve.closestPoint(Vec3(5, -1, 2)), c.point);
    }
}

TEST(BezierCurveTest, NonFiniteQueriesOnARealPathStayFinite) {
    const BezierCurve path = wildPath(false, 2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Only finiteness is required for NaN input; which point comes back is left open.
    EXPECT_TRUE(finite(path.pointAtDistance(nan)));
    EXPECT_TRUE(finite(path.pointAtTime(nan)));
    EXPECT_TRUE(std::isfinite(path.closestDistance(Vec3(nan, 0, 0))));
    EXPECT_TRUE(finite(path.closestPoint(Vec3(0, nan, 0))));
}

}  // namespace
}  // namespace snoozle
