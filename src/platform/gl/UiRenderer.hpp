#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/FontLibrary.hpp"
#include "platform/gl/GpuTextureCache.hpp"
#include "platform/gl/ShaderProgram.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace snoozle {

/// Draws the UI over whatever the bound framebuffer holds: images as textured quads (filled,
/// radial and sliced), texts as distance-field glyphs with an outline. Screen-space items go
/// over everything; world-space items are drawn into the 3D scene, hidden by what stands in
/// front of them. Items are drawn in list order, batched into one buffer upload per run of
/// items sharing a texture. An image whose sprite names a render texture shows it. It needs a
/// current GL context; while it lives its fonts are the UI's measure.
class UiRenderer {
  public:
    /// Loads ui.vert/ui.frag from shaderFolder and the default font from assetRoot; throws
    /// GraphicsError naming a missing or broken file.
    UiRenderer(const std::filesystem::path& shaderFolder, const std::filesystem::path& assetRoot);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws a draw list's screen-space items into a framebuffer of width x height pixels.
    void render(const UiDrawList& list, int width, int height) {
        render(list.items(), width, height);
    }
    /// Draws the screen-space items of a list (world-space ones go with the 3D scene).
    void render(std::span<const UiDrawItem> items, int width, int height);
    /// Draws the world-space items of a list into the 3D scene in the bound framebuffer, as
    /// seen through viewProjection, depth-tested against what the scene drew.
    void renderWorld(std::span<const UiDrawItem> items, const Mat4& viewProjection);
    /// Draw calls issued by the last render or renderWorld (for the stats overlay).
    int drawCalls() const { return drawCalls_; }
    /// The fonts texts are drawn with.
    FontLibrary& fonts() { return fonts_; }
    /// Shows a GL texture where an image's sprite is `name` (a render texture of that size);
    /// 0 forgets it.
    void setRenderTexture(const std::string& name, unsigned glTexture, Vec2 size);

  private:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Vec4 color, outline;
        Vec2 shape;  ///< x: 1 for text; y: outline width in atlas pixels
    };
    /// One point of a shape: where in the element (local units) and where in the texture.
    struct Corner {
        Vec2 local, uv;
    };

    void draw(std::span<const UiDrawItem> items, const Mat4& projection, bool worldSpace);
    void addImage(const UiDrawItem& item);
    void addText(const UiDrawItem& item);
    void addGrid(const UiDrawItem& item, std::span<const float> xs, std::span<const float> ys,
                 std::span<const float> us, std::span<const float> vs);
    void addRadial(const UiDrawItem& item, float startDegrees, float sweepDegrees);
    void addTriangle(const UiDrawItem& item, const Corner (&corners)[3], Vec4 outline = {},
                     Vec2 shape = {});
    void addQuad(const UiDrawItem& item, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                 Vec4 outline = {}, Vec2 shape = {});
    void useTexture(unsigned texture);
    void flush();
    unsigned spriteTexture(const std::string& sprite);
    static bool namesRenderTexture(const std::string& sprite);
    Vec2 spriteSize(const std::string& sprite);
    std::filesystem::path spriteFile(const std::string& sprite) const;

    std::filesystem::path assetRoot_;
    ShaderProgram program_;
    FontLibrary fonts_;
    GpuTextureCache textures_;
    std::unordered_map<std::string, Vec2> spriteSizes_;
    std::unordered_map<std::string, unsigned> sprites_;  ///< image files by sprite path
    unsigned vao_ = 0, buffer_ = 0, texture_ = 0;
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
};

}  // namespace snoozle
