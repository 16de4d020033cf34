#pragma once
#include <memory>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/AssetSlot.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"

namespace snoozle {

/// Draws a mesh deformed by blend shapes and a skeleton of bone transforms, in this renderer's
/// local space with this object's world matrix. The renderer skins on the GPU: prepareGpuPose
/// gives it the bone palette (and blend-shaped vertices while a shape is weighted). The whole
/// pose on the CPU (updatePose) is for code that reads the posed mesh back.
class SkinnedMeshRenderer : public Renderer {
    SNOOZLE_COMPONENT(SkinnedMeshRenderer, Renderer)
  public:
    /// Blend-shape weights run from 0 (rest) to this (the full shape).
    static constexpr float kMaxBlendWeight = 100;
    /// The most bones the GPU blends (the size of skin.glsl's palette); a mesh with more is
    /// posed on the CPU.
    static constexpr std::size_t kMaxGpuBones = 48;

    AssetSlot<const Mesh> mesh;
    std::vector<Ref<Transform>> bones;  ///< bone i moves vertices weighted to index i
    Ref<Transform> rootBone;
    std::vector<float> blendShapeWeights;  ///< by shape index, 0..100

    /// Scene fields.
    static void describe(TypeBuilder<SkinnedMeshRenderer>& b);

    /// The mesh, loaded on first use; nullptr when none or missing.
    std::shared_ptr<const Mesh> sharedMesh();
    /// Replaces the mesh with one made in code.
    void setMesh(std::shared_ptr<const Mesh> m);
    /// Number of blend shapes of the mesh.
    int blendShapeCount();
    /// The weight of a shape, 0 for an index the mesh does not have.
    float blendShapeWeight(int index) const;
    /// Sets a shape's weight, clamped to 0..100; an index the mesh does not have is ignored.
    void setBlendShapeWeight(int index, float weight);
    /// Rebinds the skeleton (clothing taking the character's bones); takes effect next pose.
    void setBones(std::vector<Ref<Transform>> newBones) { bones = std::move(newBones); }

    /// Poses the mesh from the current weights and bone transforms (no allocation once sized).
    void updatePose();
    /// The posed vertices of the last updatePose, in this renderer's local space.
    const std::vector<Vec3>& posedPositions() const { return posedPositions_; }
    /// The posed normals of the last updatePose, in this renderer's local space.
    const std::vector<Vec3>& posedNormals() const { return posedNormals_; }
    /// The box around the posed vertices.
    const Bounds& posedBounds() const { return posedBounds_; }

    /// Readies a draw skinned on the GPU: the bone palette from the current bone transforms
    /// and, while a blend shape is weighted, the shaped rest vertices. False when the mesh has
    /// more bones than the GPU blends (then pose it with updatePose). No allocation once sized.
    bool prepareGpuPose();
    /// Bone i's matrix from mesh space to this renderer's local space, as of the last pose;
    /// empty for a mesh without a skeleton.
    const std::vector<Mat4>& bonePalette() const { return boneMatrices_; }
    /// The blend-shaped vertices of the last prepareGpuPose, before skinning; empty while no
    /// shape is weighted (the mesh's own vertices are drawn).
    const std::vector<Vec3>& shapedPositions() const { return shapedPositions_; }
    /// The blend-shaped normals to go with shapedPositions.
    const std::vector<Vec3>& shapedNormals() const { return shapedNormals_; }

  private:
    bool shapesWeighted(const Mesh& m) const;
    void applyBlendShapes(const Mesh& m, std::vector<Vec3>& positions,
                          std::vector<Vec3>& normals) const;
    void computePalette(const Mesh& m);
    void applySkin(const Mesh& m);

    std::vector<Vec3> posedPositions_;
    std::vector<Vec3> posedNormals_;
    std::vector<Vec3> shapedPositions_;
    std::vector<Vec3> shapedNormals_;
    std::vector<Mat4> boneMatrices_;
    std::vector<Mat3> normalMatrices_;
    Bounds posedBounds_;
};

}  // namespace snoozle
