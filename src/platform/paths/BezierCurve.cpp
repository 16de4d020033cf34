#include "platform/paths/BezierCurve.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace snoozle {
namespace {

// Five-point Gauss-Legendre on [-1, 1]: exact enough on a 1/32 slice of a cubic that the table
// error is dominated by float rounding, not by the quadrature.
constexpr double kGaussNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831,
                                   -0.9061798459386640, 0.9061798459386640};
constexpr double kGaussWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                     0.2369268850561891, 0.2369268850561891};
// Shrinks a 1/32 slice to about 2e-9 of a segment, well under a micrometre on level paths.
constexpr int kGoldenIterations = 34;
// Bracketed Newton settles in two or three steps; the cap only bounds pathological slices.
constexpr int kInversionIterations = 30;
constexpr double kGoldenRatio = 0.6180339887498949;
constexpr double kSlices = BezierCurve::kSamplesPerSegment;

double length2(const glm::dvec3& v) {
    return glm::dot(v, v);
}

Vec3 unit(const glm::dvec3& v) {
    return Vec3(v / std::sqrt(length2(v)));
}

}  // namespace

glm::dvec3 BezierCurve::Segment::point(double t) const {
    const double s = 1.0 - t;
    return p0 * (s * s * s) + c0 * (3.0 * s * s * t) + c1 * (3.0 * s * t * t) + p1 * (t * t * t);
}

glm::dvec3 BezierCurve::Segment::derivative(double t) const {
    const double s = 1.0 - t;
    return (c0 - p0) * (3.0 * s * s) + (c1 - c0) * (6.0 * s * t) + (p1 - c1) * (3.0 * t * t);
}

glm::dvec3 BezierCurve::Segment::secondDerivative(double t) const {
    return (c1 - 2.0 * c0 + p0) * (6.0 * (1.0 - t)) + (p1 - 2.0 * c1 + c0) * (6.0 * t);
}

glm::dvec3 BezierCurve::Segment::thirdDerivative() const {
    return (p1 - 3.0 * c1 + 3.0 * c0 - p0) * 6.0;
}

double BezierCurve::Segment::hullLength() const {
    return glm::length(c0 - p0) + glm::length(c1 - c0) + glm::length(p1 - c1);
}

double BezierCurve::Segment::arcLength(double t0, double t1) const {
    const double half = 0.5 * (t1 - t0);
    const double mid = 0.5 * (t0 + t1);
    double sum = 0;
    for (int i = 0; i < 5; ++i) {
        sum += kGaussWeights[i] * glm::length(derivative(mid + half * kGaussNodes[i]));
    }
    return sum * half;
}

Vec3 BezierCurve::Segment::direction(double t) const {
    // A handle lying on its anchor (or a cusp) stops the curve; the first non-zero higher
    // derivative then gives the direction the curve leaves or arrives along.
    const double tiny = 1e-24 * hullLength() * hullLength();
    glm::dvec3 d = derivative(t);
    if (length2(d) > tiny) return unit(d);
    d = secondDerivative(t) * (t < 0.5 ? 1.0 : -1.0);
    if (length2(d) > tiny) return unit(d);
    d = thirdDerivative();
    if (length2(d) > tiny) return unit(d);
    return math::kForward;
}

BezierCurve::BezierCurve(std::vector<Anchor> anchors, bool closed)
    : anchors_(std::move(anchors)), closed_(closed) {
    rebuild();
}

std::vector<BezierCurve::Anchor> BezierCurve::smoothAnchors(std::span<const Vec3> points,
                                                            bool closed) {
    const std::size_t n = points.size();
    std::vector<Anchor> anchors(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& p = points[i];
        const Vec3& prev = i > 0 ? points[i - 1] : (closed ? points[n - 1] : p);
        const Vec3& next = i + 1 < n ? points[i + 1] : (closed ? points[0] : p);
        const Vec3 dir = math::normalize(next - prev);
        anchors[i] = {p, p - dir * (math::distance(p, prev) / 3.0f),
                      p + dir * (math::distance(p, next) / 3.0f)};
    }
    return anchors;
}

BezierCurve BezierCurve::fromPoints(std::span<const Vec3> points, bool closed) {
    return BezierCurve(smoothAnchors(points, closed), closed);
}

BezierCurve BezierCurve::fromControlPoints(std::span<const Vec3> points, bool closed) {
    const std::size_t count = points.size();
    if (count == 0) return BezierCurve({}, closed);
    const std::size_t n = closed ? std::max<std::size_t>(count / 3, 1) : (count - 1) / 3 + 1;
    auto pointOr = [&](std::size_t i, const Vec3& fallback) {
        return i < count ? points[i] : fallback;
    };
    std::vector<Anchor> anchors(n);
    for (std::size_t i = 0; i < n; ++i) {
        Anchor& a = anchors[i];
        a.position = points[3 * i];
        // Handles an open curve never uses stay on their anchor.
        a.handleOut = closed || i + 1 < n ? pointOr(3 * i + 1, a.position) : a.position;
        a.handleIn = i > 0 ? points[3 * i - 1] : a.position;
    }
    if (closed) anchors[0].handleIn = pointOr(3 * n - 1, anchors[0].position);
    return BezierCurve(std::move(anchors), closed);
}

void BezierCurve::setAnchors(std::vector<Anchor> anchors, bool closed) {
    anchors_ = std::move(anchors);
    closed_ = closed;
    rebuild();
}

void BezierCurve::setAnchor(std::size_t index, const Anchor& anchor) {
    if (index >= anchors_.size()) return;
    anchors_[index] = anchor;
    rebuild();
}

void BezierCurve::setClosed(bool closed) {
    closed_ = closed;
    rebuild();
}

void BezierCurve::rebuild() {
    buildSegments();
    buildTable();
}

void BezierCurve::buildSegments() {
    segments_.clear();
    const std::size_t n = anchors_.size();
    if (n < 2) return;
    const std::size_t count = closed_ ? n : n - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const Anchor& a = anchors_[i];
        const Anchor& b = anchors_[(i + 1) % n];
        segments_.push_back({glm::dvec3(a.position), glm::dvec3(a.handleOut),
                             glm::dvec3(b.handleIn), glm::dvec3(b.position)});
    }
}

void BezierCurve::buildTable() {
    const std::size_t rows = segments_.size() * kSamplesPerSegment + 1;
    cumulative_.assign(rows, 0.0);
    samples_.assign(rows, fallbackPoint());
    for (std::size_t row = 0; row + 1 < rows; ++row) {
        const Segment& s = segments_[row / kSamplesPerSegment];
        const double t0 = double(row % kSamplesPerSegment) / kSlices;
        samples_[row] = Vec3(s.point(t0));
        cumulative_[row + 1] = cumulative_[row] + s.arcLength(t0, t0 + 1.0 / kSlices);
    }
    if (!segments_.empty()) samples_.back() = Vec3(segments_.back().p1);
    length_ = float(cumulative_.back());
}

Vec3 BezierCurve::fallbackPoint() const {
    return anchors_.empty() ? Vec3(0) : anchors_.front().position;
}

BezierCurve::Location BezierCurve::locateTime(double u) const {
    u = std::clamp(u, 0.0, double(segments_.size()));
    const std::size_t seg = std::min(std::size_t(u), segments_.size() - 1);
    return {seg, u - double(seg)};
}

BezierCurve::Location BezierCurve::rowLocation(std::size_t row) const {
    const std::size_t seg = std::min(row / kSamplesPerSegment, segments_.size() - 1);
    return {seg, double(row - seg * kSamplesPerSegment) / kSlices};
}

glm::dvec3 BezierCurve::evaluate(Location at) const {
    return segments_[at.segment].point(at.t);
}

Vec3 BezierCurve::tangent(Location at) const {
    // A collapsed segment has no direction of its own; the nearest real one lends its end.
    for (std::size_t i = std::min(at.segment + 1, segments_.size()); i-- > 0;) {
        if (segments_[i].hullLength() > 0) {
            return segments_[i].direction(i == at.segment ? at.t : 1.0);
        }
    }
    for (std::size_t i = at.segment + 1; i < segments_.size(); ++i) {
        if (segments_[i].hullLength() > 0) return segments_[i].direction(0.0);
    }
    return math::kForward;
}

double BezierCurve::resolve(float d, EndOfPath end) const {
    // The float length is the period callers see; the double table may end a hair away from it.
    const double r = resolveDistance(double(d), double(length_), end);
    return r >= double(length_) ? cumulative_.back() : std::min(r, cumulative_.back());
}

double BezierCurve::invertSlice(const Segment& s, double lo, double base, double r) {
    const double hi = lo + 1.0 / kSlices;
    const double top = base + s.arcLength(lo, hi);
    if (r >= top) return hi;
    const double tolerance = 1e-9 * (top - base);
    double a = lo, b = hi;
    double t = lo + (hi - lo) * (r - base) / (top - base);
    // Newton on the arc length, kept inside a shrinking bracket: near a handle lying on its
    // anchor the speed drops to zero and a bare Newton step would overshoot.
    for (int i = 0; i < kInversionIterations; ++i) {
        const double error = base + s.arcLength(lo, t) - r;
        if (std::abs(error) <= tolerance) break;
        (error < 0 ? a : b) = t;
        const double speed = glm::length(s.derivative(t));
        const double next = speed > 0 ? t - error / speed : a;
        t = next > a && next < b ? next : 0.5 * (a + b);
    }
    return t;
}

BezierCurve::Location BezierCurve::locateDistance(float d, EndOfPath end) const {
    if (length_ <= 0) return {segments_.size() - 1, 1.0};
    const double r = resolve(d, end);
    // Largest row strictly below r, so r lies in (row, row + 1] and zero-length rows are skipped.
    const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), r);
    const std::size_t row = std::size_t(std::max<std::ptrdiff_t>(it - cumulative_.begin() - 1, 0));
    const Location start = rowLocation(row);
    const Segment& s = segments_[start.segment];
    return {start.segment, invertSlice(s, start.t, cumulative_[row], r)};
}

double BezierCurve::distanceAt(Location at) const {
    const std::size_t slice =
        std::min(std::size_t(at.t * kSlices), std::size_t(kSamplesPerSegment - 1));
    const std::size_t row = at.segment * kSamplesPerSegment + slice;
    const double lo = double(slice) / kSlices;
    return cumulative_[row] + segments_[at.segment].arcLength(lo, at.t);
}

Vec3 BezierCurve::pointAtDistance(float d, EndOfPath end) const {
    if (segments_.empty()) return fallbackPoint();
    return Vec3(evaluate(locateDistance(d, end)));
}

Vec3 BezierCurve::directionAtDistance(float d, EndOfPath end) const {
    if (segments_.empty()) return math::kForward;
    return tangent(locateDistance(d, end));
}

BezierCurve::Sample BezierCurve::sampleAtDistance(float d, EndOfPath end) const {
    if (segments_.empty()) return {fallbackPoint(), math::kForward};
    const Location at = locateDistance(d, end);
    return {Vec3(evaluate(at)), tangent(at)};
}

Quat BezierCurve::rotationAtDistance(float d, EndOfPath end, Vec3 up) const {
    return math::lookRotation(directionAtDistance(d, end), up);
}

namespace {
// NaN goes to 0 and infinities to the nearer end, so no query ever yields NaN.
double clampTime(float t) {
    return t > 0 ? (t < 1 ? double(t) : 1.0) : 0.0;
}
}  // namespace

Vec3 BezierCurve::pointAtTime(float t) const {
    if (segments_.empty()) return fallbackPoint();
    return Vec3(evaluate(locateTime(clampTime(t) * double(segments_.size()))));
}

Vec3 BezierCurve::tangentAtTime(float t) const {
    if (segments_.empty()) return math::kForward;
    return tangent(locateTime(clampTime(t) * double(segments_.size())));
}

float BezierCurve::timeAtDistance(float d, EndOfPath end) const {
    if (segments_.empty()) return 0.0f;
    const Location at = locateDistance(d, end);
    return float((double(at.segment) + at.t) / double(segments_.size()));
}

float BezierCurve::distanceAtTime(float t) const {
    if (segments_.empty()) return 0.0f;
    return float(distanceAt(locateTime(clampTime(t) * double(segments_.size()))));
}

BezierCurve::Candidate BezierCurve::refineSlice(const glm::dvec3& p, std::size_t slice) const {
    const Location start = rowLocation(slice);
    const Segment& s = segments_[start.segment];
    auto cost = [&](double t) { return length2(s.point(t) - p); };
    double lo = start.t, hi = start.t + 1.0 / kSlices;
    const Candidate first{{start.segment, lo}, cost(lo)};
    const Candidate last{{start.segment, hi}, cost(hi)};
    double x1 = hi - kGoldenRatio * (hi - lo), x2 = lo + kGoldenRatio * (hi - lo);
    double f1 = cost(x1), f2 = cost(x2);
    for (int i = 0; i < kGoldenIterations; ++i) {
        if (f1 < f2) {
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - kGoldenRatio * (hi - lo), f1 = cost(x1);
        } else {
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + kGoldenRatio * (hi - lo), f2 = cost(x2);
        }
    }
    // Ties go to the slice ends so that a point past the curve's end snaps onto it exactly.
    const Candidate inner{{start.segment, f1 < f2 ? x1 : x2}, std::min(f1, f2)};
    const Candidate& edge = first.distance2 <= last.distance2 ? first : last;
    return edge.distance2 <= inner.distance2 ? edge : inner;
}

std::size_t BezierCurve::nearestRow(const Vec3& p) const {
    std::size_t best = 0;
    float bestDistance2 = glm::dot(samples_[0] - p, samples_[0] - p);
    for (std::size_t row = 1; row < samples_.size(); ++row) {
        const float d2 = glm::dot(samples_[row] - p, samples_[row] - p);
        if (d2 < bestDistance2) bestDistance2 = d2, best = row;
    }
    return best;
}

BezierCurve::Location BezierCurve::closestLocation(const Vec3& p) const {
    const glm::dvec3 q(p);
    const std::size_t slices = samples_.size() - 1;
    const std::size_t nearest = nearestRow(p);
    Candidate best{rowLocation(nearest), length2(evaluate(rowLocation(nearest)) - q)};
    auto consider = [&](std::size_t slice) {
        const Candidate c = refineSlice(q, slice);
        if (c.distance2 < best.distance2) best = c;
    };
    // The slices next to the nearest row usually hold the answer; refining them first gives a
    // tight bound that rules out most other slices below.
    if (nearest > 0) consider(nearest - 1);
    if (nearest < slices) consider(nearest);
    float before = glm::length(samples_[0] - p);
    for (std::size_t slice = 0; slice < slices; ++slice) {
        const float after = glm::length(samples_[slice + 1] - p);
        // A slice of arc length h keeps every point within h of its two ends in total, so
        // none of it is nearer than (before + after - h) / 2.
        const double h = cumulative_[slice + 1] - cumulative_[slice];
        const double bound = 0.5 * (double(before) + double(after) - h);
        before = after;
        if (slice + 1 == nearest || slice == nearest) continue;
        if (bound * std::abs(bound) < best.distance2) consider(slice);
    }
    return best.at;
}

float BezierCurve::closestDistance(const Vec3& p) const {
    if (segments_.empty() || length_ <= 0 || !std::isfinite(glm::dot(p, p))) return 0;
    return float(distanceAt(closestLocation(p)));
}

Vec3 BezierCurve::closestPoint(const Vec3& p) const {
    if (segments_.empty()) return fallbackPoint();
    if (!std::isfinite(glm::dot(p, p))) return Vec3(segments_.front().p0);
    return Vec3(evaluate(closestLocation(p)));
}

}  // namespace snoozle
