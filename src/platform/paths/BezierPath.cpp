/*
 * Keeps an authored local-space curve and answers distance and closest-point queries in world
 * space. Setters only store a value and mark the cache stale; the next query rebuilds curve,
 * vertices and measure together. World queries then take a view, which pairs the current transform
 * with the cached vertices and a measure refreshed for that transform, find a spot on the path,
 * and map the spot's point, tangent or normal to world. Const queries can therefore write the
 * mutable cache.
 */
#include "platform/paths/BezierPath.hpp"

#include <cmath>
#include <utility>

#include "platform/core/Transform.hpp"

namespace snoozle {

SNOOZLE_REGISTER(BezierPath);

void BezierPath::describe(TypeBuilder<BezierPath>& b) {
    b.field("anchors", &BezierPath::anchors_)
        .field("controls", &BezierPath::controls_)
        .field("closed", &BezierPath::closed_)
        .field("autoSmooth", &BezierPath::autoSmooth_)
        .field("spacing", &BezierPath::spacing_);
}

void BezierPath::onCreate() {
    // The returned cache is ignored; the call is made only to fill it.
    built();
}

void BezierPath::setAnchors(std::vector<Vec3> anchors) {
    anchors_ = std::move(anchors);
    refresh();
}

void BezierPath::setControls(std::vector<Vec3> controls) {
    controls_ = std::move(controls);
    refresh();
}

void BezierPath::setClosed(bool closed) {
    closed_ = closed;
    refresh();
}

void BezierPath::setAutoSmooth(bool on) {
    autoSmooth_ = on;
    refresh();
}

void BezierPath::setSpacing(float spacing) {
    spacing_ = spacing;
    refresh();
}

void BezierPath::refresh() {
    cache_.built = false;
}

std::vector<BezierCurve::Anchor> BezierPath::buildAnchors() const {
    // Explicit controls override the smooth handles one by one, so a short list still gives a
    // whole curve.
    std::vector<BezierCurve::Anchor> anchors = BezierCurve::smoothAnchors(anchors_, closed_);
    if (autoSmooth_ || anchors.size() < 2) return anchors;
    const std::size_t n = anchors.size();
    const std::size_t segments = closed_ ? n : n - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        // Controls pair up per segment: in a closed path of three anchors, segment 2 takes
        // controls 4 and 5, leaving anchor 2 and entering anchor 0 through the modulo.
        if (2 * s < controls_.size()) anchors[s].handleOut = controls_[2 * s];
        if (2 * s + 1 < controls_.size()) anchors[(s + 1) % n].handleIn = controls_[2 * s + 1];
    }
    return anchors;
}

const BezierPath::Cache& BezierPath::built() const {
    if (!cache_.built) {
        cache_.curve = BezierCurve(buildAnchors(), closed_);
        cache_.vertices = VertexPath(cache_.curve, spacing_);
        // The measure's update compares only the metric and the vertex count, so without this an
        // edited curve with as many vertices would keep its old distance table.
        cache_.measure.invalidate();
        cache_.built = true;
    }
    return cache_;
}

const BezierCurve& BezierPath::curve() const {
    return built().curve;
}

const VertexPath& BezierPath::vertexPath() const {
    return built().vertices;
}

BezierPath::View BezierPath::view() const {
    const Cache& c = built();
    const Mat4 toWorld = transform().localToWorld();
    // Only the linear part is passed on, so moving or turning the object keeps the distance table,
    // while a change of scale rebuilds it.
    cache_.measure.update(c.vertices, Mat3(toWorld));
    return {toWorld, c.vertices, c.measure};
}

PathSpot BezierPath::spotAt(const View& v, float d, EndOfPath end) const {
    // Distances are in world units: with a local length of 5 under a uniform scale of 2, d = 12
    // under Loop resolves against 10 to 2.
    return v.measure.locate(float(resolveDistance(d, v.measure.length(), end)));
}

PathSpot BezierPath::closestSpot(const View& v, const Vec3& worldPoint) const {
    const Vec3 local(glm::inverse(v.toWorld) * Vec4(worldPoint, 1.0f));
    // A transform flattened to zero scale has no finite inverse, so the query falls back to a
    // default spot.
    if (!std::isfinite(glm::dot(local, local))) return {};
    return v.measure.closest(v.path, local);
}

Vec3 BezierPath::worldDirection(const View& v, PathSpot at) const {
    return math::normalize(Mat3(v.toWorld) * v.path.tangent(at));
}

Vec3 BezierPath::worldNormal(const View& v, PathSpot at) const {
    // A stretching map can tilt the normal off square; it is squared up again in world space.
    const Vec3 t = worldDirection(v, at);
    const Vec3 n = Mat3(v.toWorld) * v.path.normal(at);
    // Subtracting the part of n along the unit tangent leaves only the part square to it.
    return math::normalize(n - t * glm::dot(n, t));
}

float BezierPath::length() const {
    return view().measure.length();
}

Vec3 BezierPath::pointAtDistance(float d, EndOfPath end) const {
    const View v = view();
    return Vec3(v.toWorld * Vec4(v.path.point(spotAt(v, d, end)), 1.0f));
}

Vec3 BezierPath::directionAtDistance(float d, EndOfPath end) const {
    const View v = view();
    return worldDirection(v, spotAt(v, d, end));
}

Vec3 BezierPath::normalAtDistance(float d, EndOfPath end) const {
    const View v = view();
    return worldNormal(v, spotAt(v, d, end));
}

Quat BezierPath::rotationAtDistance(float d, EndOfPath end) const {
    const View v = view();
    const PathSpot at = spotAt(v, d, end);
    return math::lookRotation(worldDirection(v, at), worldNormal(v, at));
}

Vec3 BezierPath::closestPoint(const Vec3& worldPoint) const {
    const View v = view();
    return Vec3(v.toWorld * Vec4(v.path.point(closestSpot(v, worldPoint)), 1.0f));
}

float BezierPath::closestDistance(const Vec3& worldPoint) const {
    const View v = view();
    const float d = v.measure.distanceAt(closestSpot(v, worldPoint));
    // The seam of a loop is its start, not its end.
    return v.path.closed() && d >= v.measure.length() ? 0.0f : d;
}

}  // namespace snoozle
