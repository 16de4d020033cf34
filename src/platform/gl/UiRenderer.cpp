/*
 * Turns UI items into textured triangles and hands them to OpenGL in batches. The two entry points
 * set depth state and projection, then draw() sets up blending and walks the items: images become
 * grids or fans, texts become glyph quads. Their vertices gather in one shared list until
 * useTexture() meets another texture or the items end, and flush() then uploads and draws them. A
 * texture must therefore be chosen before the vertices that use it are added.
 */
#include "platform/gl/UiRenderer.hpp"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/DataFile.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {
namespace {

/// Where a ray from the centre of the unit square at an angle leaves it.
Vec2 squareEdge(float degrees) {
    // Scaling by the larger component brings the ray to the nearest side: 0 degrees gives (1, 0.5)
    // and 45 degrees gives the corner (1, 1).
    const float a = glm::radians(degrees);
    const Vec2 d(std::cos(a), std::sin(a));
    return Vec2(0.5f) + 0.5f * d / std::max(std::abs(d.x), std::abs(d.y));
}

/// The angles a radial fill's fan passes through: both ends and every square corner between,
/// so the fan's outer edge runs exactly along the rectangle.
std::vector<float> fanAngles(float start, float sweep) {
    // Corners lie at 45 + 90k degrees, and k starts at the first one strictly past the start, so
    // no triangle has zero width. A start of 90 with a sweep of -360 gives k = 0 and the angles
    // 90, 45, -45, -135, -225, -270.
    const float end = start + sweep, step = sweep > 0 ? 90.0f : -90.0f;
    std::vector<float> angles{start};
    const float k =
        sweep > 0 ? std::floor((start - 45) / 90) + 1 : std::ceil((start - 45) / 90) - 1;
    for (float c = 45 + 90 * k; sweep > 0 ? c < end : c > end; c += step)
        angles.push_back(c);
    angles.push_back(end);
    return angles;
}

/// Fits two opposite borders into a length, shrinking both alike when they do not fit.
float borderFit(float a, float b, float length) {
    // Borders of 30 and 10 in a length of 20 give 0.5, so they become 15 and 5. Testing the sum
    // against zero also keeps the division defined.
    return a + b > length && a + b > 0 ? length / (a + b) : 1.0f;
}

}  // namespace

UiRenderer::UiRenderer(const std::filesystem::path& shaderFolder,
                       const std::filesystem::path& assetRoot)
    : assetRoot_(assetRoot),
      program_(ShaderProgram::fromFiles(shaderFolder / "ui")),
      fonts_(assetRoot) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // Each attribute pointer records the buffer bound at that moment, so the buffer is bound
    // first; afterwards binding the vertex array alone restores the whole layout.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto attribute = [](GLuint index, GLint count, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 4, offsetof(Vertex, outline));
    attribute(4, 2, offsetof(Vertex, shape));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::render(std::span<const UiDrawItem> items, int width, int height) {
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    // One unit is one pixel, with the origin at the lower left and y pointing up.
    draw(items, glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f), false);
    if (depth) glEnable(GL_DEPTH_TEST);
}

void UiRenderer::renderWorld(std::span<const UiDrawItem> items, const Mat4& viewProjection) {
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    // Tested against the scene but not written: the graphics of a canvas lie in one plane and
    // must cover each other in list order.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    draw(items, viewProjection, true);
    glDepthMask(depthWrites);
    // The comparison goes back to GL_LESS, GL's initial setting, while the write mask and the
    // depth test return to the values read above.
    glDepthFunc(GL_LESS);
    if (!depth) glDisable(GL_DEPTH_TEST);
}

void UiRenderer::draw(std::span<const UiDrawItem> items, const Mat4& projection, bool worldSpace) {
    const GLboolean cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND);
    // Triangles wind both ways: addQuad goes clockwise, and a fan follows the sign of its sweep.
    // With culling on, some of them would vanish.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 leaves 0.75,
    // where the colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("projection", projection);
    program_.set("sprite", 0);
    program_.set("edge", float(FontAtlas::kOnEdge) / 255.0f);
    // A sampled distance comes back as 0..1; times 255 it is in steps again, and divided by the
    // steps per pixel it is in atlas pixels, the unit of the outline width in shape.y.
    program_.set("distanceScale", 255.0f / FontAtlas::kStepsPerPixel);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    drawCalls_ = 0;
    texture_ = 0;
    for (const UiDrawItem& item : items) {
        if (item.worldSpace != worldSpace) continue;
        // The image goes first so that a text on the same item lies over it.
        if (item.image) addImage(item);
        if (item.text) addText(item);
    }
    // The last batch has no texture change after it to send it off.
    flush();
    glBindVertexArray(0);
    if (cull) glEnable(GL_CULL_FACE);
    if (!blend) glDisable(GL_BLEND);
}

void UiRenderer::setRenderTexture(const std::string& name, unsigned glTexture, Vec2 size) {
    // The size is kept alongside because slicing needs it and there is no image file to read it
    // from. Forgetting the name drops both, so a later image of that name is measured from its
    // file.
    textures_.setRenderTexture(name, glTexture);
    if (glTexture)
        spriteSizes_[name] = size;
    else
        spriteSizes_.erase(name);
}

void UiRenderer::addImage(const UiDrawItem& item) {
    const Image& image = *item.image;
    useTexture(spriteTexture(image.sprite()));
    const UiRect& r = item.localRect;
    if (image.type() == Image::Type::Sliced && !image.sprite().empty()) {
        const Vec4 b = image.sliceBorders();  // left, bottom, right, top
        const Vec2 size = spriteSize(image.sprite());
        // The fit shrinks the borders on screen but not in the texture, so in a small rectangle
        // the corners are squeezed rather than cropped. With a 64 pixel wide sprite and side
        // borders of 16, us is 0, 0.25, 0.75, 1.
        const float kx = borderFit(b.x, b.z, r.size.x), ky = borderFit(b.y, b.w, r.size.y);
        const float xs[] = {r.min.x, r.min.x + b.x * kx, r.max().x - b.z * kx, r.max().x};
        const float ys[] = {r.min.y, r.min.y + b.y * ky, r.max().y - b.w * ky, r.max().y};
        const float us[] = {0, b.x / size.x, 1 - b.z / size.x, 1};
        const float vs[] = {0, b.y / size.y, 1 - b.w / size.y, 1};
        addGrid(item, xs, ys, us, vs);
        return;
    }
    const ImageFill fill = image.fill();
    if (fill.radial) {
        addRadial(item, fill.startDegrees, fill.sweepDegrees);
        return;
    }
    // The same fractions pick the place and the texture part, so a half-filled image shows half of
    // its picture instead of a squashed whole.
    const Vec2 lo = fill.visible.min, hi = fill.visible.max();
    const float xs[] = {r.at(lo).x, r.at(hi).x}, ys[] = {r.at(lo).y, r.at(hi).y};
    const float us[] = {lo.x, hi.x}, vs[] = {lo.y, hi.y};
    addGrid(item, xs, ys, us, vs);
}

void UiRenderer::addGrid(const UiDrawItem& item, std::span<const float> xs,
                         std::span<const float> ys, std::span<const float> us,
                         std::span<const float> vs) {
    // Four lines each way give up to nine quads. Cells without width or height are skipped, which
    // covers a zero border, a middle squeezed away and an empty fill.
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j)
            if (xs[i] < xs[i + 1] && ys[j] < ys[j + 1])
                addQuad(item, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                        {us[i + 1], vs[j + 1]});
}

void UiRenderer::addRadial(const UiDrawItem& item, float startDegrees, float sweepDegrees) {
    if (std::abs(sweepDegrees) < 1e-3f) return;
    const UiRect& r = item.localRect;
    // A corner's place in the unit square is also its texture coordinate, so the fan uncovers the
    // picture without bending it.
    const auto corner = [&r](Vec2 p) { return Corner{r.at(p), p}; };
    const std::vector<float> angles = fanAngles(startDegrees, sweepDegrees);
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        addTriangle(item, {corner(Vec2(0.5f)), corner(squareEdge(angles[i])),
                           corner(squareEdge(angles[i + 1]))});
}

void UiRenderer::addText(const UiDrawItem& item) {
    const Text& text = *item.text;
    const float size = text.fontSize();
    if (size <= 0) return;
    FontAtlas& font = fonts_.get(text.font());
    useTexture(font.texture());
    // Converts the width from local units to atlas pixels: 2 at font size 20 is a tenth of the
    // size, so a tenth of kBasePixels. The clamp below keeps it half a pixel short of kSpread.
    const float ring = text.outlineWidth() / size * FontAtlas::kBasePixels;
    const Vec2 shape(1, std::clamp(ring, 0.0f, FontAtlas::kSpread - 0.5f));
    Vec4 outline = text.outlineColor();
    outline.w *= item.color.w;  // the outline fades with the text and its groups
    const float inkHeight = (font.ascent() - font.descent()) * size;
    for (const TextRun& run : text.runs()) {
        // Centres the ink in the box's height. For a box from 0 to 30, size 20, ascent 0.8 and
        // descent -0.2, the ink is 20 high and the baseline is 30 - 5 - 16 = 9, so the ink spans 5
        // to 25.
        const float baseline =
            run.box.max().y - (run.box.size.y - inkHeight) * 0.5f - font.ascent() * size;
        float pen = run.box.min.x;
        // Kerning needs a pair, so it starts afresh with each run and the first glyph is not
        // shifted.
        const FontAtlas::Glyph* previous = nullptr;
        for (char32_t c : FontAtlas::decode(run.text)) {
            const FontAtlas::Glyph& g = font.glyph(c);
            if (previous) pen += font.kerning(*previous, g) * size;
            // An empty glyph adds no quad but still moves the pen. The v coordinates are swapped
            // because the glyph's lower edge lies at uvMax.y in the atlas.
            if (!g.empty)
                addQuad(item, Vec2(pen, baseline) + g.min * size,
                        Vec2(pen, baseline) + g.max * size, {g.uvMin.x, g.uvMax.y},
                        {g.uvMax.x, g.uvMin.y}, outline, shape);
            pen += g.advance * size;
            previous = &g;
        }
    }
}

void UiRenderer::addQuad(const UiDrawItem& item, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                         Vec4 outline, Vec2 shape) {
    const Corner ll{min, uvMin}, ul{{min.x, max.y}, {uvMin.x, uvMax.y}}, ur{max, uvMax},
        lr{{max.x, min.y}, {uvMax.x, uvMin.y}};
    addTriangle(item, {ll, ul, ur}, outline, shape);
    addTriangle(item, {ll, ur, lr}, outline, shape);
}

void UiRenderer::addTriangle(const UiDrawItem& item, const Corner (&corners)[3], Vec4 outline,
                             Vec2 shape) {
    for (const Corner& c : corners) {
        // Transforming here rather than in the shader lets items with different matrices share one
        // draw call. The w component is dropped, so localToWorld has to be affine.
        const Vec4 p = item.localToWorld * Vec4(c.local, 0, 1);
        vertices_.push_back({Vec3(p), c.uv, item.color, outline, shape});
    }
}

void UiRenderer::useTexture(unsigned texture) {
    // The waiting vertices belong to the old texture, so they are drawn before texture_ changes.
    if (texture != texture_) flush();
    texture_ = texture;
}

void UiRenderer::flush() {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Giving the buffer new storage for each batch spares the driver from waiting on a draw that
    // still reads the old contents. Clearing the vector afterwards keeps its memory for the next
    // batch.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    vertices_.clear();
    ++drawCalls_;
}

// Render textures first (a camera drew them this frame); then image files, looked up once.
// A render texture no camera drew shows white, and is looked for again next frame.
unsigned UiRenderer::spriteTexture(const std::string& sprite) {
    // White leaves the item's own colour unchanged, so an image without a sprite is a plain
    // coloured shape.
    if (sprite.empty()) return textures_.white();
    if (const unsigned drawn = textures_.renderTexture(sprite)) return drawn;
    if (auto it = sprites_.find(sprite); it != sprites_.end()) return it->second;
    if (namesRenderTexture(sprite)) return textures_.white();
    return sprites_[sprite] =
               textures_.get(std::make_shared<const Texture>(sprite, spriteFile(sprite)));
}

// Sprites are the build's assets, found where its scenes were checked; without an engine, under
// the renderer's own asset folder.
std::filesystem::path UiRenderer::spriteFile(const std::string& sprite) const {
    const RenderAssets* assets =
        Engine::exists() ? Engine::current().system<RenderAssets>() : nullptr;
    return (assets ? assets->root() : assetRoot_) / sprite;
}

bool UiRenderer::namesRenderTexture(const std::string& sprite) {
    if (!Engine::exists()) return false;
    try {
        return RenderAssets::current().texture(sprite)->isRenderTexture();
    } catch (const std::exception&) {
        return false;  // no such asset: the file lookup reports it
    }
}

Vec2 UiRenderer::spriteSize(const std::string& sprite) {
    // Render texture sizes set by setRenderTexture are found here first. Otherwise the image
    // header alone is read, without decoding pixels, and the answer is cached even on failure; 1 x
    // 1 then keeps the divisions in addImage away from zero.
    if (auto it = spriteSizes_.find(sprite); it != spriteSizes_.end()) return it->second;
    int w = 0, h = 0, channels = 0;
    std::string why;
    const auto bytes = DataFile::read(spriteFile(sprite), why);
    const bool known =
        bytes && stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                       static_cast<int>(bytes->size()), &w, &h, &channels);
    return spriteSizes_[sprite] = known ? Vec2(float(w), float(h)) : Vec2(1);
}

}  // namespace snoozle
