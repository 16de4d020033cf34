#pragma once
#include <memory>
#include <span>
#include <unordered_map>

#include "platform/math/Math.hpp"

namespace snoozle {

class Mesh;

/// Meshes uploaded to the GPU, once each, with their bone indices and weights (attributes 3
/// and 4) when they have a skeleton; a blend-shaped mesh's vertices are streamed into its own
/// buffers every time it is drawn. Entries whose mesh is gone are dropped.
class GpuMeshCache {
  public:
    ~GpuMeshCache();
    /// Binds the vertex array of a mesh (uploading it on first use).
    void bind(const std::shared_ptr<const Mesh>& mesh);
    /// Binds a mesh with this frame's posed (or blend-shaped) positions and normals.
    void bindPosed(const std::shared_ptr<const Mesh>& mesh, std::span<const Vec3> positions,
                   std::span<const Vec3> normals);
    /// Forgets meshes nobody holds any more.
    void collect();

  private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        unsigned vao = 0, positions = 0, normals = 0, uvs = 0, indices = 0, skin = 0;
    };
    Entry& entryFor(const std::shared_ptr<const Mesh>& mesh, bool posed);
    static void release(Entry& e);
    std::unordered_map<const Mesh*, Entry> meshes_, posed_;
};

}  // namespace snoozle
