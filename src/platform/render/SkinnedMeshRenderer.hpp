#pragma once
#include <memory>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/AssetSlot.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"

namespace snoozle {

/// Draws a mesh deformed by blend shapes and a skeleton of bone transforms. The pose is
/// computed on the CPU (updatePose) into vertices in this renderer's local space, which the
/// renderer draws with this object's world matrix.
class SkinnedMeshRenderer : public Renderer {
    SNOOZLE_COMPONENT(SkinnedMeshRenderer, Renderer)
  public:
    /// Blend-shape weights run from 0 (rest) to this (the full shape).
    static constexpr float kMaxBlendWeight = 100;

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

  private:
    void applyBlendShapes(const Mesh& m);
    void applySkin(const Mesh& m);

    std::vector<Vec3> posedPositions_;
    std::vector<Vec3> posedNormals_;
    std::vector<Mat4> boneMatrices_;
    std::vector<Mat3> normalMatrices_;
    Bounds posedBounds_;
};

}  // namespace snoozle
