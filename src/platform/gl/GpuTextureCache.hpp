#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace snoozle {

class Texture;

/// Image files uploaded as GL textures, once each, plus a white texture for surfaces without
/// one. A file that cannot be read is logged once and drawn white. Pictures are uploaded bottom
/// row first, so every texture (files and render textures alike) has v = 0 at its bottom edge.
class GpuTextureCache {
  public:
    ~GpuTextureCache();
    /// The GL texture for a material's texture (white for none).
    unsigned get(const std::shared_ptr<const Texture>& texture);
    /// Uses a GL texture for a named render texture (cameras drawing into textures); 0 draws
    /// it white (while a camera draws into it, so it never samples itself).
    void setRenderTexture(const std::string& name, unsigned glTexture);
    /// The GL texture of a named render texture, or 0 when no camera draws into one so named.
    unsigned renderTexture(const std::string& name) const;
    /// A 1x1 white texture.
    unsigned white();

  private:
    unsigned load(const std::filesystem::path& file);
    std::unordered_map<std::string, unsigned> files_;
    std::unordered_map<std::string, unsigned> renderTextures_;
    unsigned white_ = 0;
};

}  // namespace snoozle
