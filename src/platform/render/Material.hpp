#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Math.hpp"
#include "platform/render/Texture.hpp"

namespace snoozle {

/// How a surface is lit and blended.
struct ShadingFlags {
    bool unlit = false;        ///< colour x texture only, no light or shadow
    bool transparent = false;  ///< alpha-blended, drawn after opaque surfaces
    bool doubleSided = false;  ///< no back-face culling
    bool flatShaded = false;   ///< facet normals instead of the mesh's smooth ones
    friend bool operator==(const ShadingFlags&, const ShadingFlags&) = default;
};

/// Colour, textures by slot name and shading flags of a surface. Renderers share one material
/// until code asks a renderer for its own (Renderer::material clones it).
class Material {
  public:
    /// The main texture slot.
    static constexpr const char* kBaseMap = "_BaseMap";

    Material() = default;
    /// A material on a named shader with the shader's own flags.
    static std::shared_ptr<Material> withShader(std::string_view shader);
    /// The flags a known shader implies ("lit", "unlit", "Sprites/Default"); nullopt if unknown.
    static std::optional<ShadingFlags> shaderFlags(std::string_view shader);
    /// A copy to edit on its own, named "<name> (Instance)".
    std::shared_ptr<Material> clone() const;

    /// The asset path, or a name given in code (shown in logs and the debug overlay).
    const std::string& name() const { return name_; }
    /// Renames it.
    void setName(std::string name) {
        name_ = std::move(name);
        touch();
    }
    /// The shader the renderer draws with.
    const std::string& shader() const { return shader_; }
    /// Changes the shader (the flags stay as they are).
    void setShader(std::string shader) {
        shader_ = std::move(shader);
        touch();
    }
    /// The base colour (linear RGBA), multiplied with the base map.
    const Vec4& color() const { return color_; }
    /// Sets the base colour.
    void setColor(const Vec4& c) {
        color_ = c;
        touch();
    }
    /// Lighting, blending and culling switches.
    const ShadingFlags& flags() const { return flags_; }
    /// Replaces the switches.
    void setFlags(const ShadingFlags& f) {
        flags_ = f;
        touch();
    }

    /// The texture in a slot, or nullptr.
    std::shared_ptr<const Texture> texture(std::string_view slot) const;
    /// Puts a texture in a slot (nullptr empties it).
    void setTexture(std::string_view slot, std::shared_ptr<const Texture> texture);
    /// The "_BaseMap" texture.
    std::shared_ptr<const Texture> mainTexture() const { return texture(kBaseMap); }
    /// Every filled slot.
    const std::map<std::string, std::shared_ptr<const Texture>, std::less<>>& textures() const {
        return textures_;
    }
    /// A named number the shader reads, or fallback when unset.
    float getFloat(std::string_view property, float fallback = 0) const;
    /// Sets a named number.
    void setFloat(std::string_view property, float value);
    /// Every named number.
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

    /// Counts changes, so the renderer re-reads only edited materials.
    unsigned version() const { return version_; }

  private:
    void touch() { ++version_; }

    std::string name_ = "Material";
    std::string shader_ = "lit";
    Vec4 color_{1, 1, 1, 1};
    ShadingFlags flags_;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
    std::map<std::string, float, std::less<>> floats_;
    unsigned version_ = 0;
};

}  // namespace snoozle
