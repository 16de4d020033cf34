#pragma once
#include <string>

#include "platform/render/Texture.hpp"

namespace snoozle {

/// A texture a camera draws into and an image (or a material) shows. Cameras name it by its
/// asset name in their targetTexture field; the renderer owns the pixels.
class RenderTexture : public Texture {
  public:
    /// A render texture of width x height pixels (each at least 1).
    RenderTexture(std::string name, int width, int height);

    bool isRenderTexture() const override { return true; }
    /// Width in pixels.
    int width() const { return width_; }
    /// Height in pixels.
    int height() const { return height_; }
    /// Width over height.
    float aspect() const { return float(width_) / float(height_); }
    /// Resizes; the renderer reallocates before its next draw into it.
    void resize(int width, int height);
    /// Counts resizes, so the renderer can tell its storage is stale.
    unsigned version() const { return version_; }

  private:
    int width_;
    int height_;
    unsigned version_ = 0;
};

}  // namespace snoozle
