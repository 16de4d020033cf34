#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace snoozle {

class Texture;

/// Image files uploaded as GL textures, once each, plus a white texture for surfaces without
/// one. A file that cannot be read is logged once and drawn white.
class GpuTextureCache {
  public:
    ~GpuTextureCache();
    /// The GL texture for a material's texture (white for none).
    unsigned get(const std::shared_ptr<const Texture>& texture);
    /// Uses a GL texture for a named render texture (cameras drawing into textures).
    void setRenderTexture(const std::string& name, unsigned glTexture);
    /// A 1x1 white texture.
    unsigned white();

  private:
    unsigned load(const std::filesystem::path& file);
    std::unordered_map<std::string, unsigned> files_;
    std::unordered_map<std::string, unsigned> renderTextures_;
    unsigned white_ = 0;
};

}  // namespace snoozle
