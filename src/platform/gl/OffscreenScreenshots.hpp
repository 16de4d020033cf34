#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace snoozle {

class FrameRenderer;
class OffscreenContext;
class RenderTarget;

/// Screenshots without a window: the first one makes an offscreen GL context, then each draws
/// the current frame as the window would show it (render textures, the scene through the main
/// camera, the UI) at the screen size, with smoothed edges, and writes a PNG. Installed as the
/// engine's screenshot hook for as long as it lives.
class OffscreenScreenshots {
  public:
    /// Installs the hook; shaders are read from shaderFolder, fonts and sprites from
    /// assetRoot (by default the folder above shaderFolder) when the first picture is taken.
    explicit OffscreenScreenshots(std::filesystem::path shaderFolder,
                                  std::filesystem::path assetRoot = {});
    ~OffscreenScreenshots();
    OffscreenScreenshots(const OffscreenScreenshots&) = delete;
    OffscreenScreenshots& operator=(const OffscreenScreenshots&) = delete;

    /// Draws the current frame into a PNG; false with the reason when it cannot.
    bool take(const std::filesystem::path& file, std::string& error);

  private:
    bool ready(std::string& error);
    std::filesystem::path shaderFolder_, assetRoot_;
    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<RenderTarget> target_;
    std::string failure_;
};

}  // namespace snoozle
