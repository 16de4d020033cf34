#pragma once
#include <memory>
#include <vector>

#include "platform/render/DrawList.hpp"

namespace snoozle {

class GameObject;
class Outline;
class Scene;
class SkinnedMeshRenderer;

/// Collects what a frame shows: every visible MeshRenderer (one item per sub-mesh),
/// SkinnedMeshRenderer (its bone palette readied for the GPU), LineRenderer with two or more points
/// and ParticleSystem with live particles, in scene order (depth-first pre-order; an object's
/// renderers in component order). Inactive subtrees are skipped whole. A renderer with no material
/// in a slot draws with a default one (white lit; white unlit sprite for lines and particles); a
/// mesh renderer without a mesh draws nothing. Reuses its buffers, so a steady scene does not
/// allocate.
class DrawListBuilder {
  public:
    DrawListBuilder();
    /// Clears list and fills it from the scene.
    void build(Scene& scene, DrawList& list);
    /// The material used where a mesh renderer has none.
    const std::shared_ptr<Material>& defaultMaterial() const { return defaultLit_; }
    /// The material used where a line or particle system has none.
    const std::shared_ptr<Material>& defaultSpriteMaterial() const { return defaultSprite_; }

  private:
    struct Visit {
        GameObject* object;
        const Outline* outline;  ///< nearest outline above, or nullptr
    };
    void addObject(GameObject& object, const Outline* outline, DrawList& list);
    void addRenderer(Renderer& r, const Outline* outline, DrawList& list);
    static void addSkin(SkinnedMeshRenderer& skinned, DrawItem& item);

    std::vector<Visit> stack_;
    std::shared_ptr<Material> defaultLit_;
    std::shared_ptr<Material> defaultSprite_;
};

}  // namespace snoozle
