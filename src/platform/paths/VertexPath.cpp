#include "platform/paths/VertexPath.hpp"

#include <algorithm>
#include <cmath>

#include "platform/paths/BezierCurve.hpp"

namespace snoozle {
namespace {

// Reflects v in the plane through the origin square to n (n need not be unit).
Vec3 reflect(const Vec3& v, const Vec3& n) {
    const float n2 = glm::dot(n, n);
    return n2 > 0 ? v - n * (2.0f * glm::dot(n, v) / n2) : v;
}

// v rotated by angle radians about the unit axis it is square to.
Vec3 turnAbout(const Vec3& v, const Vec3& axis, float angle) {
    return v * std::cos(angle) + glm::cross(axis, v) * std::sin(angle);
}

Vec3 squareTo(const Vec3& v, const Vec3& unitAxis) {
    return math::normalize(v - unitAxis * glm::dot(v, unitAxis));
}

}  // namespace

VertexPath::VertexPath()
    : vertices_{Vec3(0)}, tangents_{math::kForward}, normals_{math::kUp}, along_{0.0f} {}

VertexPath::VertexPath(const BezierCurve& curve, float spacing) : closed_(curve.closed()) {
    sample(curve, spacing);
    buildNormals();
    if (closed_) closeNormals();
    buildChunks();
}

void VertexPath::sample(const BezierCurve& curve, float spacing) {
    if (!(spacing > 0)) spacing = kDefaultSpacing;
    const float length = curve.length();
    const double steps = length > 0 ? std::ceil(double(length) / double(spacing)) : 0.0;
    const std::size_t chords = std::size_t(std::clamp(steps, 0.0, double(kMaxChords)));
    for (std::size_t i = 0; i <= chords; ++i) {
        // Exact end values keep 0 and L as the true ends of the table.
        const float s = i == chords ? length : float(double(length) * double(i) / double(chords));
        const BezierCurve::Sample at = curve.sampleAtDistance(s, EndOfPath::Stop);
        vertices_.push_back(at.point);
        tangents_.push_back(at.direction);
        along_.push_back(s);
        if (i == 0) continue;
        const double middle = double(length) * (double(i) - 0.5) / double(chords);
        middles_.push_back(curve.directionAtDistance(float(middle), EndOfPath::Stop));
    }
}

Vec3 VertexPath::startNormal(const Vec3& tangent) {
    const Vec3 n = squareTo(math::kUp, tangent);
    if (glm::dot(n, n) > 0.5f && std::abs(tangent.y) < 0.9999f) return n;
    return squareTo(Vec3(0, 0, tangent.y > 0 ? -1.0f : 1.0f), tangent);
}

void VertexPath::buildNormals() {
    // Double reflection: each step reflects the frame across the chord, then across the
    // difference of tangents, which turns it no more than the curve forces it to.
    normals_.assign(vertices_.size(), startNormal(tangents_.front()));
    for (std::size_t i = 0; i + 1 < vertices_.size(); ++i) {
        const Vec3 chord = vertices_[i + 1] - vertices_[i];
        const Vec3 normal = reflect(normals_[i], chord);
        const Vec3 tangent = reflect(tangents_[i], chord);
        const Vec3 next = squareTo(reflect(normal, tangents_[i + 1] - tangent), tangents_[i + 1]);
        normals_[i + 1] = glm::dot(next, next) > 0.5f ? next : startNormal(tangents_[i + 1]);
    }
}

void VertexPath::closeNormals() {
    // Carried once around a loop the frame comes back turned; spreading the turn evenly over
    // the length makes the seam meet without bending any one place.
    const Vec3& axis = tangents_.back();
    const Vec3 target = squareTo(normals_.front(), axis);
    const Vec3& arrived = normals_.back();
    if (glm::dot(target, target) < 0.5f || length() <= 0) return;
    const float turn =
        std::atan2(glm::dot(glm::cross(arrived, target), axis), glm::dot(arrived, target));
    for (std::size_t i = 1; i < normals_.size(); ++i) {
        const Vec3 turned = turnAbout(normals_[i], tangents_[i], turn * along_[i] / length());
        normals_[i] = squareTo(turned, tangents_[i]);
    }
}

void VertexPath::buildChunks() {
    for (std::size_t first = 0; first < chordCount(); first += kChunkChords) {
        const std::size_t last = std::min(first + kChunkChords, chordCount());
        Vec3 lo = vertices_[first], hi = vertices_[first];
        for (std::size_t i = first; i <= last; ++i) {
            lo = glm::min(lo, vertices_[i]);
            hi = glm::max(hi, vertices_[i]);
        }
        Chunk chunk{(lo + hi) * 0.5f, 0.0f};
        for (std::size_t i = first; i <= last; ++i) {
            chunk.radius = std::max(chunk.radius, glm::length(vertices_[i] - chunk.centre));
        }
        chunks_.push_back(chunk);
    }
}

Vec3 VertexPath::point(PathSpot at) const {
    if (at.chord >= chordCount()) return vertices_[std::min(at.chord, chordCount())];
    // Weighted form so that fractions 0 and 1 give the vertices bit for bit.
    return vertices_[at.chord] * (1.0f - at.fraction) + vertices_[at.chord + 1] * at.fraction;
}

Vec3 VertexPath::tangent(PathSpot at) const {
    if (at.chord >= chordCount()) return tangents_[std::min(at.chord, chordCount())];
    const Vec3 blend =
        tangents_[at.chord] * (1.0f - at.fraction) + tangents_[at.chord + 1] * at.fraction;
    const Vec3 t = math::normalize(blend);
    return glm::dot(t, t) > 0.5f ? t : tangents_[at.chord];
}

Vec3 VertexPath::normal(PathSpot at) const {
    if (at.chord >= chordCount()) return normals_[std::min(at.chord, chordCount())];
    const Vec3 blend =
        normals_[at.chord] * (1.0f - at.fraction) + normals_[at.chord + 1] * at.fraction;
    const Vec3 n = squareTo(blend, tangent(at));
    return glm::dot(n, n) > 0.5f ? n : normals_[at.chord];
}

}  // namespace snoozle
