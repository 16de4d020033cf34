#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/Material.hpp"

namespace snoozle {

/// Reads material assets (JSON under assets/materials/):
///   { "shader": "lit", "color": [1, 0.8, 0.2, 1], "textures": { "_BaseMap": "textures/rope.png" },
///     "floats": { "_Dilation": 2 }, "unlit": false, "transparent": false,
///     "doubleSided": false, "flatShaded": false }
/// Every key is optional; an unknown key, a wrong type or a missing texture is an AssetError
/// that names the file and the field.
class MaterialLoader {
  public:
    /// Finds a texture by asset path; throws (any exception) when it cannot.
    using TextureLookup = std::function<std::shared_ptr<const Texture>(const std::string& path)>;

    /// Builds a material from parsed JSON; file is the name errors use.
    static std::shared_ptr<Material> parse(const nlohmann::json& j, const std::string& file,
                                           const TextureLookup& textures);
    /// Reads and parses a file; name is how errors and the material call it.
    static std::shared_ptr<Material> load(const std::filesystem::path& path,
                                          const std::string& name, const TextureLookup& textures);
};

}  // namespace snoozle
