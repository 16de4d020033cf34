/*
 * Hands out a renderer's materials by slot, either shared or as a private clone. sharedMaterial()
 * loads a slot on first use; material() builds on it and puts the clone into the same slot, so
 * afterwards both calls return the clone. instanced_ marks the cloned slots.
 */
#include "platform/render/Renderer.hpp"

#include "platform/render/RenderAssets.hpp"

namespace snoozle {

SNOOZLE_REGISTER(Renderer);

void Renderer::describe(TypeBuilder<Renderer>& b) {
    b.field("materials", &Renderer::materials)
        .field("castShadows", &Renderer::castShadows)
        .field("receiveShadows", &Renderer::receiveShadows)
        .field("sortingOrder", &Renderer::sortingOrder);
}

std::shared_ptr<Material> Renderer::sharedMaterial(int slot) {
    if (slot < 0 || slot >= materialCount()) return nullptr;
    AssetSlot<Material>& s = materials[std::size_t(slot)];
    if (!s.asset) RenderAssets::current().resolve(s);
    return s.asset;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material, int slot) {
    if (slot < 0) return;
    if (slot >= materialCount()) materials.resize(std::size_t(slot) + 1);
    if (instanced_.size() < materials.size()) instanced_.resize(materials.size(), false);
    materials[std::size_t(slot)] = AssetSlot<Material>(std::move(material));
    // The new material counts as shared, so the next material() call clones it afresh.
    instanced_[std::size_t(slot)] = false;
}

std::shared_ptr<Material> Renderer::material(int slot) {
    std::shared_ptr<Material> shared = sharedMaterial(slot);
    if (!shared) return nullptr;
    // The public list can grow without setSharedMaterial(), so the flags catch up before they are
    // indexed.
    if (instanced_.size() < materials.size()) instanced_.resize(materials.size(), false);
    if (!instanced_[std::size_t(slot)]) {
        AssetSlot<Material>& s = materials[std::size_t(slot)];
        s.asset = shared->clone();
        instanced_[std::size_t(slot)] = true;
    }
    return materials[std::size_t(slot)].asset;
}

}  // namespace snoozle
