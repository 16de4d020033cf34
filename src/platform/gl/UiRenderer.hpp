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

/// Draws the screen-space UI over whatever the bound framebuffer holds: images as textured
/// quads (filled, radial and sliced), texts as distance-field glyphs with an outline. Items
/// are drawn in list order, batched into one buffer upload per run of items sharing a
/// texture. It needs a current GL context; while it lives its fonts are the UI's measure.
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
    /// Draw calls issued by the last render (for the stats overlay).
    int drawCalls() const { return drawCalls_; }
    /// The fonts texts are drawn with.
    FontLibrary& fonts() { return fonts_; }

  private:
    struct Vertex {
        Vec2 position, uv;
        Vec4 color, outline;
        Vec2 shape;  ///< x: 1 for text; y: outline width in atlas pixels
    };
    /// One point of a shape: where in the element (local units) and where in the texture.
    struct Corner {
        Vec2 local, uv;
    };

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
    Vec2 spriteSize(const std::string& sprite);

    std::filesystem::path assetRoot_;
    ShaderProgram program_;
    FontLibrary fonts_;
    GpuTextureCache textures_;
    std::unordered_map<std::string, Vec2> spriteSizes_;
    unsigned vao_ = 0, buffer_ = 0, texture_ = 0;
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
};

}  // namespace snoozle
