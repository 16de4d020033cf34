#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/render/Bounds.hpp"

namespace snoozle {

/// Up to four bones that move one vertex; weights sum to 1 for a skinned vertex.
struct BoneWeight {
    std::array<int, 4> bone{0, 0, 0, 0};
    std::array<float, 4> weight{0, 0, 0, 0};
};

/// A named morph target: per-vertex offsets reached at weight 100.
struct BlendShape {
    std::string name;
    std::vector<Vec3> deltaPositions;
    std::vector<Vec3> deltaNormals;  ///< empty, or one per vertex
};

/// A run of the index list drawn with one material (the renderer's material of the same slot).
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// CPU-side geometry a renderer uploads: triangles (three indices each) whose corners, taken in
/// order a, b, c, satisfy cross(b - a, c - a) pointing out of the surface. Plain data; the
/// renderer never changes it, so one mesh is safely shared by many objects.
class Mesh {
  public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;       ///< empty: one run over every index
    std::vector<BoneWeight> boneWeights;  ///< empty, or one per vertex
    std::vector<Mat4> bindPoses;          ///< mesh space to each bone's space at bind time
    std::vector<BlendShape> blendShapes;

    /// Number of vertices.
    std::size_t vertexCount() const { return positions.size(); }
    /// Number of triangles.
    std::size_t triangleCount() const { return indices.size() / 3; }
    /// Number of index runs (at least one).
    int subMeshCount() const;
    /// Index run i (the whole list when there are no explicit runs).
    SubMesh subMesh(int i) const;
    /// Index of the blend shape with this name, or -1.
    int blendShapeIndex(std::string_view shapeName) const;
    /// The box around every position, as last computed.
    const Bounds& bounds() const { return bounds_; }
    /// Recomputes the bounds from the positions (call after editing them).
    void recalculateBounds();
    /// Area-weighted smooth normals from the triangles.
    void recalculateNormals();
    /// Describes the first inconsistency (sizes, indices out of range), or "" when sound.
    std::string problem() const;

  private:
    Bounds bounds_;
};

}  // namespace snoozle
