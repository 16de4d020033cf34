#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/gl/RenderTarget.hpp"
#include "platform/gl/SceneRenderer.hpp"
#include "platform/gl/UiRenderer.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace snoozle {

class Camera;
class RenderTexture;
class Scene;

/// Everything a frame shows, for the window and for offscreen pictures alike. First each live
/// camera with a target texture draws the scene (world-space canvases included) into its render
/// texture, in camera depth order; then the screen camera draws the scene into the bound
/// framebuffer, world-space canvases in 3D, and the screen-space UI goes on top. Images and
/// materials that name a render texture show what its camera drew this frame. It needs a
/// current GL context; while it lives its fonts are the UI's text measure.
class FrameRenderer {
  public:
    /// Loads the shaders from shaderFolder and the default font from assetRoot (sprites are
    /// read from there too); throws GraphicsError naming a missing or broken file.
    FrameRenderer(const std::filesystem::path& shaderFolder,
                  const std::filesystem::path& assetRoot);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Draws the scene's frame into the bound framebuffer of width x height pixels.
    void draw(Scene& scene, int width, int height);

    /// Draw calls of the last frame, all passes together (for the stats overlay).
    int drawCalls() const { return sceneDrawCalls_ + uiDrawCalls_; }
    /// Draw calls of the 3D passes (shadows, surfaces, outlines, effects) of the last frame.
    int sceneDrawCalls() const { return sceneDrawCalls_; }
    /// Draw calls of the UI (world-space and screen-space) of the last frame.
    int uiDrawCalls() const { return uiDrawCalls_; }
    /// Render textures drawn in the last frame.
    int textureCameras() const { return textureCameras_; }
    /// Samples a pixel for render textures (default 4; smooth edges; 1 turns it off).
    void setTextureSamples(int samples) { textureSamples_ = samples; }
    /// The GL texture holding a render texture's last picture, or 0 when none was drawn.
    unsigned renderTextureId(const std::string& name) const;
    /// The 3D renderer.
    SceneRenderer& sceneRenderer() { return scene_; }
    /// The UI renderer.
    UiRenderer& uiRenderer() { return ui_; }

  private:
    struct TextureTarget {
        std::unique_ptr<RenderTarget> target;
        unsigned version = 0;
        bool failed = false;  ///< the target could not be made at this version
    };
    /// The screen camera: the main camera, unless it draws into a texture; then the first
    /// live camera that draws to the screen. nullptr when there is none.
    static Camera* screenCamera(Scene& scene);
    const UiDrawList& frameUiList(Scene& scene);
    void drawTextureCameras(Scene& scene);
    void drawIntoTexture(Scene& scene, Camera& camera);
    std::shared_ptr<RenderTexture> textureOf(const Camera& camera);
    RenderTarget* targetFor(const std::string& name, const RenderTexture& texture,
                            const Camera& camera);
    void showTexture(const std::string& name, unsigned glTexture, const RenderTexture& texture);
    void drawView(Scene& scene, const Camera& camera, float aspect, int width, int height);

    SceneRenderer scene_;
    UiRenderer ui_;
    DrawListBuilder builder_;
    DrawList list_;
    UiDrawList uiList_;  ///< for a scene that is not the running engine's
    const std::vector<UiDrawItem>* uiItems_ = nullptr;  ///< the UI of the frame being drawn
    std::map<std::string, TextureTarget, std::less<>> targets_;
    std::set<std::string, std::less<>> reported_;
    int textureSamples_ = 4;
    int sceneDrawCalls_ = 0, uiDrawCalls_ = 0, textureCameras_ = 0;
};

}  // namespace snoozle
