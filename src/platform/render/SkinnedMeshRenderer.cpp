/*
 * Turns a mesh's rest vertices into a posed mesh in two stages, blend shapes first and then bones.
 * Both entry points start from sharedMesh and share the same shape and palette code. updatePose
 * carries each vertex through both stages into the posed arrays, while prepareGpuPose stops at the
 * palette and the shaped rest vertices. The two keep separate vertex arrays but overwrite the same
 * palette, so read it before the other one runs.
 */
#include "platform/render/SkinnedMeshRenderer.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/render/RenderAssets.hpp"

namespace snoozle {

SNOOZLE_REGISTER(SkinnedMeshRenderer);

void SkinnedMeshRenderer::describe(TypeBuilder<SkinnedMeshRenderer>& b) {
    b.field("mesh", &SkinnedMeshRenderer::mesh)
        .field("bones", &SkinnedMeshRenderer::bones)
        .field("rootBone", &SkinnedMeshRenderer::rootBone)
        .field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

// Tries to resolve again on each call while the slot holds no asset.
std::shared_ptr<const Mesh> SkinnedMeshRenderer::sharedMesh() {
    if (!mesh.asset) RenderAssets::current().resolve(mesh);
    return mesh.asset;
}

void SkinnedMeshRenderer::setMesh(std::shared_ptr<const Mesh> m) {
    mesh = AssetSlot<const Mesh>(std::move(m));
}

int SkinnedMeshRenderer::blendShapeCount() {
    const auto m = sharedMesh();
    return m ? static_cast<int>(m->blendShapes.size()) : 0;
}

float SkinnedMeshRenderer::blendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(blendShapeWeights.size())) return 0;
    return blendShapeWeights[std::size_t(index)];
}

// The list can be shorter than the mesh's shape list and grows only as far as needed: setting
// index 3 on an empty list stores four weights, the first three 0.
void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) return;
    if (blendShapeWeights.size() <= std::size_t(index))
        blendShapeWeights.resize(std::size_t(index) + 1, 0);
    blendShapeWeights[std::size_t(index)] = math::clamp(weight, 0, kMaxBlendWeight);
}

// Clamps as applyBlendShapes does, since the public list can hold raw values: a stored -5 counts
// as unweighted here and adds nothing there.
bool SkinnedMeshRenderer::shapesWeighted(const Mesh& m) const {
    const std::size_t shapes = std::min(m.blendShapes.size(), blendShapeWeights.size());
    for (std::size_t s = 0; s < shapes; ++s)
        if (math::clamp(blendShapeWeights[s], 0, kMaxBlendWeight) != 0) return true;
    return false;
}

void SkinnedMeshRenderer::applyBlendShapes(const Mesh& m, std::vector<Vec3>& positions,
                                           std::vector<Vec3>& normals) const {
    // Starting from the rest vertices each time keeps the deltas from piling up over frames.
    positions.assign(m.positions.begin(), m.positions.end());
    normals.assign(m.normals.begin(), m.normals.end());
    const std::size_t shapes = std::min(m.blendShapes.size(), blendShapeWeights.size());
    for (std::size_t s = 0; s < shapes; ++s) {
        // A weight of 50 gives 0.5, so half of each delta is added.
        const float w = math::clamp(blendShapeWeights[s], 0, kMaxBlendWeight) / kMaxBlendWeight;
        if (w == 0) continue;
        const BlendShape& shape = m.blendShapes[s];
        for (std::size_t v = 0; v < positions.size(); ++v)
            positions[v] += shape.deltaPositions[v] * w;
        for (std::size_t v = 0; v < shape.deltaNormals.size(); ++v)
            normals[v] += shape.deltaNormals[v] * w;
    }
}

void SkinnedMeshRenderer::computePalette(const Mesh& m) {
    // Bone i carries mesh-space points to this renderer's local space: bind pose into the
    // bone, the bone's current world pose out, then into our own space. A missing bone keeps
    // its vertices at rest.
    const Mat4 toLocal = transform().worldToLocal();
    // The bind poses set the palette's size, not the bone list: with three bind poses and two
    // bones, the third entry is the identity.
    const std::size_t count = m.bindPoses.size();
    boneMatrices_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        Transform* bone = i < bones.size() ? bones[i].get() : nullptr;
        boneMatrices_[i] = bone ? toLocal * bone->localToWorld() * m.bindPoses[i] : Mat4(1);
    }
}

// Works in place on vertices that applyBlendShapes has already filled, so it must run after it and
// once per pose.
void SkinnedMeshRenderer::applySkin(const Mesh& m) {
    computePalette(m);
    const std::size_t count = boneMatrices_.size();
    normalMatrices_.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        normalMatrices_[i] = glm::transpose(glm::inverse(Mat3(boneMatrices_[i])));
    for (std::size_t v = 0; v < posedPositions_.size(); ++v) {
        const BoneWeight& bw = m.boneWeights[v];
        const Vec4 p(posedPositions_[v], 1);
        Vec3 pos(0), nrm(0);
        float total = 0;
        for (int k = 0; k < 4; ++k) {
            const float w = bw.weight[std::size_t(k)];
            const auto b = std::size_t(bw.bone[std::size_t(k)]);
            if (w == 0 || b >= count) continue;
            pos += Vec3(boneMatrices_[b] * p) * w;
            nrm += normalMatrices_[b] * posedNormals_[v] * w;
            total += w;
        }
        // The total only tells whether a bone took part; the sum isn't divided by it, so a
        // vertex's weights are expected to add up to 1.
        if (total == 0) continue;  // unweighted vertices stay at rest
        posedPositions_[v] = pos;
        const float len2 = glm::dot(nrm, nrm);
        // Normals that cancel out have no direction to normalize, so the unskinned one stays.
        if (len2 > 0) posedNormals_[v] = nrm / std::sqrt(len2);
    }
}

void SkinnedMeshRenderer::updatePose() {
    const auto m = sharedMesh();
    if (!m) {
        posedPositions_.clear();
        posedNormals_.clear();
        posedBounds_ = Bounds{};
        return;
    }
    applyBlendShapes(*m, posedPositions_, posedNormals_);
    if (!m->boneWeights.empty() && !m->bindPoses.empty()) applySkin(*m);
    posedBounds_ = Bounds{};
    for (const Vec3& p : posedPositions_)
        posedBounds_.encapsulate(p);
}

bool SkinnedMeshRenderer::prepareGpuPose() {
    const auto m = sharedMesh();
    const bool skinned = m && !m->boneWeights.empty() && !m->bindPoses.empty();
    // Returns before touching the palette or the shaped vertices, which keep their earlier
    // contents.
    if (skinned && m->bindPoses.size() > kMaxGpuBones) return false;
    if (m && shapesWeighted(*m)) {
        applyBlendShapes(*m, shapedPositions_, shapedNormals_);
    } else {
        shapedPositions_.clear();
        shapedNormals_.clear();
    }
    if (skinned) {
        computePalette(*m);
    } else {
        boneMatrices_.clear();
    }
    return true;
}

}  // namespace snoozle
