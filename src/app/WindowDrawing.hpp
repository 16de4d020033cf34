#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gl/FrameRenderer.hpp"
#include "platform/gl/RenderTarget.hpp"

namespace snoozle {

class Letterbox;
class Scene;
class WindowOverlay;

/// The window's OpenGL drawing. Each frame is drawn at the view's size into a multisampled
/// frame target (what FrameRenderer draws: render textures, the scene, the game's UI; then the
/// services' panel and banner), which is the picture screenshots save; presenting copies it
/// into the letterboxed part of the window's framebuffer, black bars around it, with the
/// window's own items (paused shade, stats) on top. Needs the window's GL context current.
class WindowDrawing {
  public:
    /// Samples a pixel of the frame, as offscreen screenshots take them.
    static constexpr int kSamples = 4;

    /// Loads the shaders and the default font of the build in assetRoot (the engine's own when
    /// it has none); throws GraphicsError naming a bad file.
    explicit WindowDrawing(const std::filesystem::path& assetRoot);
    ~WindowDrawing();
    WindowDrawing(const WindowDrawing&) = delete;
    WindowDrawing& operator=(const WindowDrawing&) = delete;

    /// Draws the game's frame of a scene at the view size (pixels), with the overlay's
    /// service items on top (the overlay is laid out here).
    void drawFrame(Scene& scene, WindowOverlay& overlay, Vec2 viewSize);
    /// Puts the last frame into the window's framebuffer, with the window items when asked.
    void present(const Letterbox& box, Vec2 drawable, const WindowOverlay& overlay,
                 bool windowItems);
    /// Writes the last frame as a PNG; false with the reason when there is none or it fails.
    bool screenshot(const std::filesystem::path& file, std::string& error) const;
    /// Draw calls of the last frame's 3D passes.
    int sceneDraws() const { return renderer_.sceneDrawCalls(); }
    /// Draw calls of the last frame's UI (the game's and the services').
    int uiDraws() const { return uiDraws_; }

  private:
    static void resize(std::unique_ptr<RenderTarget>& target, int w, int h, int samples);
    unsigned shownFramebuffer();

    FrameRenderer renderer_;
    std::unique_ptr<RenderTarget> frame_, window_;
    unsigned shown_ = 0;         ///< reads the frame's resolved colour texture
    unsigned shownTexture_ = 0;  ///< the texture shown_ is attached to
    int uiDraws_ = 0;
};

}  // namespace snoozle
