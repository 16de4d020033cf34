#pragma once
#include "platform/gl/Picture.hpp"

namespace snoozle {

/// A framebuffer with an RGBA colour texture and a depth buffer, to draw into and read back.
class RenderTarget {
  public:
    /// Makes a target of a size in pixels; throws GraphicsError when the driver refuses it.
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Draws into this target from now on (and sets the viewport to it).
    void bind() const;
    /// The colour texture (to show it on an image or a mesh).
    unsigned colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Reads the colour back, first row at the top.
    Picture read() const;

  private:
    int width_, height_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace snoozle
