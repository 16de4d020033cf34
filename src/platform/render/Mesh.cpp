/*
 * Answers questions about a mesh's index runs and morph targets, derives its bounds and normals,
 * and checks that its arrays agree. Derived data does not follow edits by itself. After changing
 * the geometry, recalculate first and then call problem, which requires one normal per vertex.
 */
#include "platform/render/Mesh.hpp"

namespace snoozle {

int Mesh::subMeshCount() const {
    return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size());
}

SubMesh Mesh::subMesh(int i) const {
    // Without explicit runs i is ignored; with them, at throws std::out_of_range for a bad i.
    if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    return subMeshes.at(static_cast<std::size_t>(i));
}

int Mesh::blendShapeIndex(std::string_view shapeName) const {
    for (std::size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

void Mesh::recalculateBounds() {
    bounds_ = Bounds{};
    for (const Vec3& p : positions)
        bounds_.encapsulate(p);
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // The cross product's length is twice the triangle's area, so summing it unnormalised
        // gives larger triangles more weight. Indices are used unchecked here and must be in
        // range.
        const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals)
        n = math::normalize(n);
}

std::string Mesh::problem() const {
    const std::size_t n = positions.size();
    if (normals.size() != n) return "normals do not match the positions";
    if (!uvs.empty() && uvs.size() != n) return "uvs do not match the positions";
    if (!boneWeights.empty() && boneWeights.size() != n) return "bone weights do not match";
    if (indices.size() % 3 != 0) return "index count is not a multiple of 3";
    for (std::uint32_t i : indices)
        if (i >= n) return "index " + std::to_string(i) + " is out of range";
    // Adding as size_t keeps a large firstIndex plus indexCount from wrapping at 32 bits where
    // size_t is wider.
    for (const SubMesh& s : subMeshes)
        if (std::size_t(s.firstIndex) + s.indexCount > indices.size())
            return "sub-mesh out of range";
    for (const BlendShape& b : blendShapes) {
        if (b.deltaPositions.size() != n) return "blend shape '" + b.name + "' size mismatch";
        if (!b.deltaNormals.empty() && b.deltaNormals.size() != n)
            return "blend shape '" + b.name + "' normals size mismatch";
    }
    // Bone 0 passes even without bind poses, as it is the default for unused slots; with 2 bind
    // poses, 0 and 1 pass and 2 fails.
    for (const BoneWeight& w : boneWeights)
        for (int bone : w.bone)
            if (bone < 0 || (bone > 0 && std::size_t(bone) >= bindPoses.size()))
                return "bone index " + std::to_string(bone) + " has no bind pose";
    return {};
}

}  // namespace snoozle
