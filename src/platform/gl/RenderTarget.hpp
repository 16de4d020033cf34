#pragma once
#include <string>

#include "platform/gl/Picture.hpp"

namespace snoozle {

/// A framebuffer with an RGBA colour texture and a depth and stencil buffer, to draw into and
/// read back. With more than one sample it draws into a multisampled buffer (smooth edges)
/// that is resolved into the colour texture by resolve() and read().
class RenderTarget {
  public:
    /// Makes a target of a size in pixels with up to `samples` samples a pixel (the driver's
    /// limit caps it); throws GraphicsError naming the size and the reason (a side under one
    /// pixel or past the driver's limit, no memory, a refused framebuffer) when it cannot.
    /// The framebuffer bound before stays bound.
    RenderTarget(int width, int height, int samples = 1);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Draws into this target from now on (and sets the viewport to it).
    void bind() const;
    /// Brings what was drawn into the colour texture (a no-op with one sample).
    void resolve() const;
    /// The colour texture (to show it on an image or a mesh); resolve() first.
    unsigned colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Samples a pixel of what is drawn (1: no multisampling).
    int samples() const { return samples_; }
    /// Resolves and reads the colour back, first row at the top.
    Picture read() const;

  private:
    std::string makeMultisampled();
    void release();
    int width_, height_, samples_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    unsigned multiFramebuffer_ = 0, multiColor_ = 0, multiDepth_ = 0;
};

}  // namespace snoozle
