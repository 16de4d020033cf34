#pragma once
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/math/Math.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Particle.hpp"
#include "platform/render/Renderer.hpp"

namespace snoozle {

/// What a draw item shows.
enum class DrawKind { Mesh, SkinnedMesh, Line, Particles };

/// The outline to draw around an item (on = false: none).
struct OutlineStyle {
    bool on = false;
    Vec4 color{0};
    Vec4 backColor{0};
    float width = 0;
};

/// One thing to draw: a mesh's sub-mesh with its material, a line or a particle system. The
/// spans point into the renderer's own buffers and hold until the scene runs again.
struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    Ref<Renderer> renderer;
    Mat4 world{1};  ///< object (for particles: simulation space) to world
    std::shared_ptr<const Mesh> mesh;
    int subMesh = 0;
    std::shared_ptr<Material> material;
    /// Skinned meshes: the vertices to draw in place of the mesh's own (blend-shaped, or
    /// posed on the CPU), in mesh space; empty: the mesh's own.
    std::span<const Vec3> posedPositions;
    std::span<const Vec3> posedNormals;
    std::span<const Mat4> bonePalette;  ///< skinned on the GPU: bone i, mesh to object space
    std::span<const Particle> particles;
    float particleScale = 1;  ///< multiplies each particle's size
    OutlineStyle outline;
    int sortingOrder = 0;
    bool castShadows = true;
    bool receiveShadows = true;
};

/// The frame's draw items in scene order; reused from frame to frame.
struct DrawList {
    std::vector<DrawItem> items;
};

}  // namespace snoozle
