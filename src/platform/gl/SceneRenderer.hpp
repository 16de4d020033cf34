#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/gl/GpuMeshCache.hpp"
#include "platform/gl/GpuTextureCache.hpp"
#include "platform/gl/ShaderProgram.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/LineRenderer.hpp"

namespace snoozle {

class Scene;
class Camera;

/// What the scene is seen through this frame.
struct ViewSetup {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 position{0};
    Vec4 background{0.09f, 0.11f, 0.24f, 1};
};

/// Draws a scene's draw list with OpenGL: a shadow pass from the sun, lit opaque surfaces,
/// then transparent surfaces back to front, outlines (in the back colour where something
/// stands in front, when the framebuffer has a stencil buffer), then lines and particles
/// (camera-facing, instanced quads) by sorting order and far to near. It needs a current GL
/// context; shaders come from a folder of .vert/.frag pairs.
class SceneRenderer {
  public:
    /// Loads the shaders; throws GraphicsError naming a missing or broken shader file.
    explicit SceneRenderer(const std::filesystem::path& shaderFolder);
    ~SceneRenderer();
    /// Draws the scene as the camera sees it into the bound framebuffer of the given size.
    void render(Scene& scene, const Camera& camera, int width, int height);
    /// Draws a draw list for an explicit view.
    void render(Scene& scene, const DrawList& list, const ViewSetup& view, int width, int height);
    /// Draw calls issued by the last render (for the stats overlay).
    int drawCalls() const { return drawCalls_; }
    /// The textures (render textures register here).
    GpuTextureCache& textures() { return textures_; }

  private:
    struct Sun {
        Vec3 towards, color, sky, ground;
        float shadowStrength;
    };
    struct ShadowBox {
        Mat4 matrix;         ///< world to the shadow map's clip space
        float bias;          ///< depth offset against self-shadowing, in the map's 0..1 range
        float normalOffset;  ///< metres along the normal a surface is looked up at
    };
    Sun sunOf(Scene& scene) const;
    ShadowBox lightMatrix(const DrawList& list, const Vec3& towardsSun,
                          const ViewSetup& view) const;
    void shadowPass(const DrawList& list, const Mat4& light);
    void opaquePass(const DrawList& list, const ViewSetup& view, const Sun& sun,
                    const ShadowBox& light);
    void outlinePass(const DrawList& list, const ViewSetup& view);
    void drawRims(const ViewSetup& view, bool hidden);
    bool hasStencil() const;
    void effectsPass(const DrawList& list, const ViewSetup& view);
    void drawLine(const DrawItem& item, const ViewSetup& view);
    void drawParticles(const DrawItem& item, const ViewSetup& view);
    void makeEffectBuffers();
    void drawMeshItem(const DrawItem& item, ShaderProgram& program);
    void bindGeometry(const DrawItem& item, ShaderProgram& program);

    ShaderProgram lit_, shadow_, outline_, sprite_, particle_;
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    DrawListBuilder builder_;
    DrawList list_;
    unsigned shadowFramebuffer_ = 0, shadowTexture_ = 0;
    unsigned spriteVao_ = 0, spriteBuffer_ = 0;
    unsigned particleVao_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
    std::vector<float> spriteVertices_;
    std::vector<Vec4> instances_;  ///< per particle: centre and size, then colour
    std::vector<const DrawItem*> effects_;
    std::vector<LineVertex> ribbon_;
    std::vector<const DrawItem*> outlined_;
    int drawCalls_ = 0;
};

}  // namespace snoozle
