#pragma once
// A curve sampled at even arc-length steps in its local space, with a tangent and a
// rotation-minimising normal at every vertex, so that distance queries cost a binary search
// and a lerp instead of curve inversion.
#include <cstddef>
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/paths/PathSpot.hpp"

namespace snoozle {

class BezierCurve;

/// Immutable even-spaced samples of a curve; rebuilt as a whole when the curve changes.
class VertexPath {
  public:
    /// Spacing used when none (or a non-positive one) is given, in local units.
    static constexpr float kDefaultSpacing = 0.1f;
    /// Upper bound on chords, so a tiny spacing on a long path cannot exhaust memory.
    static constexpr std::size_t kMaxChords = std::size_t(1) << 20;
    /// Chords per bounding sphere of the closest-point search.
    static constexpr std::size_t kChunkChords = 32;

    /// A bounding sphere around the vertices of kChunkChords consecutive chords.
    struct Chunk {
        Vec3 centre{0};
        float radius = 0;
    };

    /// One vertex at the origin.
    VertexPath();
    /// Samples curve every `spacing` local units (rounded so that the steps are all equal).
    VertexPath(const BezierCurve& curve, float spacing);

    /// Number of vertices (at least one).
    std::size_t vertexCount() const { return vertices_.size(); }
    /// Number of chords between vertices (0 for a path of no length).
    std::size_t chordCount() const { return vertices_.size() - 1; }
    /// Local positions; the last equals the first on a closed path.
    const std::vector<Vec3>& vertices() const { return vertices_; }
    /// Unit curve tangents at the vertices.
    const std::vector<Vec3>& tangents() const { return tangents_; }
    /// Unit curve tangents halfway along each chord (for measuring under a stretching map).
    const std::vector<Vec3>& middleTangents() const { return middles_; }
    /// Unit normals at the vertices, square to the tangents and rotation-minimising.
    const std::vector<Vec3>& normals() const { return normals_; }
    /// Local arc length from the start to each vertex; the last is the length exactly.
    const std::vector<float>& along() const { return along_; }
    /// Bounding spheres of consecutive chord runs.
    const std::vector<Chunk>& chunks() const { return chunks_; }
    /// Local arc length.
    float length() const { return along_.back(); }
    /// Whether the sampled curve loops.
    bool closed() const { return closed_; }

    /// Local point at a spot (exactly a vertex at fractions 0 and 1).
    Vec3 point(PathSpot at) const;
    /// Unit tangent at a spot, blended between the two vertices.
    Vec3 tangent(PathSpot at) const;
    /// Unit normal at a spot, blended and kept square to tangent(at).
    Vec3 normal(PathSpot at) const;

    /// Normal a path starts with for a first tangent: the up axis made square to it, or for a
    /// vertical tangent the axis that up would have tilted into (-z going up, +z going down).
    static Vec3 startNormal(const Vec3& tangent);

  private:
    void sample(const BezierCurve& curve, float spacing);
    void buildNormals();
    void closeNormals();
    void buildChunks();

    std::vector<Vec3> vertices_;
    std::vector<Vec3> tangents_;
    std::vector<Vec3> middles_;
    std::vector<Vec3> normals_;
    std::vector<float> along_;
    std::vector<Chunk> chunks_;
    bool closed_ = false;
};

}  // namespace snoozle
