#include "platform/paths/PathMeasure.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/paths/VertexPath.hpp"

namespace snoozle {
namespace {

// Below this relative spread a metric counts as uniform, so rotation round-off never rebuilds.
constexpr float kUniformTolerance = 1e-5f;

float quadratic(const Mat3& g, const Vec3& v) {
    return glm::dot(v, g * v);
}

// Gershgorin: the smallest eigenvalue of the symmetric metric is at least its smallest row
// diagonal minus the rest of the row; its root bounds how much the map shrinks any length.
float shortestStretch(const Mat3& g) {
    float least = std::numeric_limits<float>::max();
    for (int r = 0; r < 3; ++r) {
        float off = 0;
        for (int c = 0; c < 3; ++c)
            off += c == r ? 0.0f : std::abs(g[c][r]);
        least = std::min(least, g[r][r] - off);
    }
    return std::sqrt(std::max(least, 0.0f));
}

// Metric of the map with near-uniform ones snapped to s^2 * I (and s to 1 near 1); s is 0 when
// the map is not uniform.
Mat3 snappedMetric(const Mat3& linear, float& scale) {
    const Mat3 g = glm::transpose(linear) * linear;
    const float s2 = (g[0][0] + g[1][1] + g[2][2]) / 3.0f;
    float spread = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            spread = std::max(spread, std::abs(g[c][r] - (r == c ? s2 : 0.0f)));
    if (!(s2 > 0) || spread > kUniformTolerance * s2) {
        scale = 0;
        return g;
    }
    scale = std::sqrt(s2);
    if (std::abs(scale - 1.0f) <= kUniformTolerance) scale = 1;
    return Mat3(scale * scale);
}

}  // namespace

void PathMeasure::update(const VertexPath& path, const Mat3& linear) {
    float scale = 0;
    const Mat3 metric = snappedMetric(linear, scale);
    if (valid_ && metric == metric_ && along_.size() == path.vertexCount()) return;
    metric_ = metric;
    uniformScale_ = scale;
    shortest_ = scale > 0 ? scale : shortestStretch(metric);
    rebuild(path);
    valid_ = true;
}

void PathMeasure::rebuild(const VertexPath& path) {
    const std::vector<float>& local = path.along();
    along_.resize(local.size());
    along_[0] = 0;
    if (uniformScale_ > 0) {
        for (std::size_t i = 1; i < local.size(); ++i)
            along_[i] = local[i] * uniformScale_;
        return;
    }
    double sum = 0;  // a float running sum drifts by a millimetre over a long path
    for (std::size_t i = 1; i < local.size(); ++i) {
        sum += double(local[i] - local[i - 1]) * double(stretch(path, i));
        along_[i] = float(sum);
    }
}

float PathMeasure::stretch(const VertexPath& path, std::size_t i) const {
    // Simpson's rule over the arc of the chord, from the curve's own tangents.
    auto factor = [&](const Vec3& unit) {
        return std::sqrt(std::max(quadratic(metric_, unit), 0.0f));
    };
    const Vec3& middle = path.middleTangents()[i - 1];
    return (factor(path.tangents()[i - 1]) + 4.0f * factor(middle) + factor(path.tangents()[i])) /
           6.0f;
}

PathSpot PathMeasure::locate(float d) const {
    if (along_.size() < 2) return {};
    const auto it = std::upper_bound(along_.begin(), along_.end(), d);
    const std::size_t chord = std::min(
        std::size_t(std::max<std::ptrdiff_t>(it - along_.begin() - 1, 0)), along_.size() - 2);
    const float span = along_[chord + 1] - along_[chord];
    const float f = span > 0 ? (d - along_[chord]) / span : 0.0f;
    return {chord, std::clamp(f, 0.0f, 1.0f)};
}

float PathMeasure::distanceAt(PathSpot at) const {
    if (at.chord + 1 >= along_.size()) return along_.back();
    if (at.fraction >= 1) return along_[at.chord + 1];
    return along_[at.chord] + at.fraction * (along_[at.chord + 1] - along_[at.chord]);
}

void PathMeasure::visitChunk(const VertexPath& path, std::size_t chunk, const Vec3& q,
                             Candidate& best) const {
    const std::vector<Vec3>& v = path.vertices();
    const std::size_t first = chunk * VertexPath::kChunkChords;
    const std::size_t last = std::min(first + VertexPath::kChunkChords, path.chordCount());
    for (std::size_t i = first; i < last; ++i) {
        const Vec3 e = v[i + 1] - v[i];
        const Vec3 w = q - v[i];
        const Vec3 ge = metric_ * e;
        const float den = glm::dot(e, ge);
        const float f = den > 0 ? std::clamp(glm::dot(w, ge) / den, 0.0f, 1.0f) : 0.0f;
        const float d2 = quadratic(metric_, w - e * f);
        if (d2 > best.distance2) continue;
        const Candidate c{{i, f}, d2, distanceAt({i, f})};
        // Equal distances go to the earlier place, whatever order the chunks were visited in.
        if (d2 < best.distance2 || c.along < best.along) best = c;
    }
}

bool PathMeasure::mayBeat(const VertexPath::Chunk& chunk, const Vec3& q, float reach) const {
    // Within reach local units of q lie all points that could beat the best so far; the slack
    // covers round-off in the sphere, so the test never drops the true answer.
    const float limit = chunk.radius * (1.0f + 1e-5f) + 1e-6f + reach;
    const Vec3 offset = q - chunk.centre;
    return glm::dot(offset, offset) <= limit * limit;
}

PathSpot PathMeasure::closest(const VertexPath& path, const Vec3& localPoint) const {
    const std::vector<VertexPath::Chunk>& chunks = path.chunks();
    if (chunks.empty()) return {};
    // The chunk whose centre is nearest usually holds the answer; visiting it first gives a
    // tight bound that rules out most of the others.
    std::size_t seed = 0;
    float seedDistance2 = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k < chunks.size(); ++k) {
        const Vec3 offset = localPoint - chunks[k].centre;
        const float d2 = glm::dot(offset, offset);
        if (d2 < seedDistance2) seedDistance2 = d2, seed = k;
    }
    Candidate best{{}, std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    visitChunk(path, seed, localPoint, best);
    // The map shrinks no length below shortest_, so a world distance spans at most this many
    // local units.
    auto reach = [&] {
        return shortest_ > 0 ? std::sqrt(best.distance2) / shortest_
                             : std::numeric_limits<float>::infinity();
    };
    float within = reach();
    for (std::size_t k = 0; k < chunks.size(); ++k) {
        if (k == seed || !mayBeat(chunks[k], localPoint, within)) continue;
        visitChunk(path, k, localPoint, best);
        within = reach();
    }
    return snapToEnds(path, best.at);
}

PathSpot PathMeasure::snapToEnds(const VertexPath& path, PathSpot at) const {
    if (path.closed()) return at;
    const float d = distanceAt(at);
    if (d <= kEndSnap) return {0, 0.0f};
    if (d >= length() - kEndSnap) return {path.chordCount() - 1, 1.0f};
    return at;
}

}  // namespace snoozle
