/*
 * Maps shader names to default flags and manages a material's textures and numbers. withShader
 * starts from the table's flags, and clone copies a whole material for separate editing. The
 * setters end in touch, which raises the version that marks the material as edited.
 */
#include "platform/render/Material.hpp"

#include <array>
#include <utility>

namespace snoozle {
namespace {

// flags is filled by position in the order unlit, transparent, doubleSided, flatShaded, so
// reordering ShadingFlags changes what the table means.
struct KnownShader {
    std::string_view name;
    ShadingFlags flags;
};

// The shaders the renderer implements. Sprites and lines draw unlit, blended and from both sides.
constexpr std::array<KnownShader, 3> kShaders{{
    {"lit", {}},
    {"unlit", {true, false, false, false}},
    {"Sprites/Default", {true, true, true, false}},
}};

}  // namespace

std::optional<ShadingFlags> Material::shaderFlags(std::string_view shader) {
    for (const KnownShader& k : kShaders)
        if (k.name == shader) return k.flags;
    return std::nullopt;
}

std::shared_ptr<Material> Material::withShader(std::string_view shader) {
    auto m = std::make_shared<Material>();
    m->shader_ = std::string(shader);
    m->name_ = std::string(shader);
    // An unknown name is kept as the shader but gets all flags off; callers that must reject it
    // check shaderFlags first.
    m->flags_ = shaderFlags(shader).value_or(ShadingFlags{});
    return m;
}

std::shared_ptr<Material> Material::clone() const {
    // Textures are held by shared_ptr, so the copy shares them with its source.
    auto m = std::make_shared<Material>(*this);
    m->name_ = name_ + " (Instance)";
    m->version_ = 0;
    return m;
}

std::shared_ptr<const Texture> Material::texture(std::string_view slot) const {
    auto it = textures_.find(slot);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::setTexture(std::string_view slot, std::shared_ptr<const Texture> texture) {
    if (texture) {
        textures_.insert_or_assign(std::string(slot), std::move(texture));
    } else if (auto it = textures_.find(slot); it != textures_.end()) {
        textures_.erase(it);
    }
    // Emptying a slot that was already empty still counts as a change.
    touch();
}

float Material::getFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

void Material::setFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), value);
    touch();
}

}  // namespace snoozle
