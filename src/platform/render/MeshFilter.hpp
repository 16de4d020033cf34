#pragma once
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/render/AssetSlot.hpp"
#include "platform/render/Mesh.hpp"

namespace snoozle {

/// Holds the mesh a MeshRenderer on the same object draws. Scene files name it:
/// "mesh": "primitive:capsule" or "models/teapot.obj".
class MeshFilter : public Component {
    SNOOZLE_COMPONENT(MeshFilter, Component)
  public:
    AssetSlot<const Mesh> mesh;

    /// Scene fields.
    static void describe(TypeBuilder<MeshFilter>& b);
    /// The mesh, loaded on first use; nullptr when none or missing.
    std::shared_ptr<const Mesh> sharedMesh();
    /// Replaces the mesh with one made in code (or nullptr for none).
    void setMesh(std::shared_ptr<const Mesh> m) { mesh = AssetSlot<const Mesh>(std::move(m)); }
};

}  // namespace snoozle
