#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/render/AssetSlot.hpp"
#include "platform/render/Material.hpp"

namespace snoozle {

/// Base of everything drawn: its materials (one per sub-mesh) and shadow switches. A renderer
/// draws while it is enabled and its object is active in the hierarchy.
///
/// Materials are shared: every renderer naming the same asset draws with the same material, and
/// editing sharedMaterial() changes them all. material() gives this renderer a copy of its own
/// on first access (later calls return that copy), so editing it leaves the others alone.
class Renderer : public Component {
    SNOOZLE_COMPONENT(Renderer, Component)
  public:
    std::vector<AssetSlot<Material>> materials;  ///< material assets by slot
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;  ///< among transparent surfaces, lower draws first

    /// Scene fields.
    static void describe(TypeBuilder<Renderer>& b);

    /// The material in a slot as shared with other renderers (nullptr when none or missing).
    std::shared_ptr<Material> sharedMaterial(int slot = 0);
    /// Puts a material in a slot (growing the list), shared with whoever else holds it.
    void setSharedMaterial(std::shared_ptr<Material> material, int slot = 0);
    /// This renderer's own copy of the slot's material, made on first access; nullptr when the
    /// slot is empty.
    std::shared_ptr<Material> material(int slot = 0);
    /// Number of material slots.
    int materialCount() const { return static_cast<int>(materials.size()); }
    /// Whether it draws this frame (enabled and on an active object).
    bool visible() const { return isActiveAndEnabled(); }

  private:
    std::vector<bool> instanced_;  ///< per slot: material() made this slot's copy
};

}  // namespace snoozle
