/*
 * Turns a font file into a distance-field atlas and answers glyph, kerning and width queries from
 * it. The constructor reads the file, takes its metrics and bakes a fixed set of characters into a
 * CPU pixel buffer, packing them in rows from left to right. The first request for the texture
 * uploads that buffer and frees it, while the metrics stay usable throughout. Sizes are kept in
 * ems, so callers scale them by the text size they want.
 */
#include "platform/gl/FontAtlas.hpp"

#include <epoxy/gl.h>
#include <stb_truetype.h>

#include <algorithm>

#include "platform/core/DataFile.hpp"
#include "platform/gl/GraphicsError.hpp"

namespace snoozle {
namespace {

/// What every font bakes: ASCII, Latin-1 and the punctuation game texts reach for.
std::vector<char32_t> bakedCodePoints() {
    std::vector<char32_t> points;
    for (char32_t c = 32; c < 127; ++c)
        points.push_back(c);
    for (char32_t c = 160; c < 256; ++c)
        points.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC})
        points.push_back(c);
    return points;
}

std::vector<unsigned char> readAll(const std::filesystem::path& file) {
    std::string why;
    const auto bytes = DataFile::read(file, why);
    if (!bytes) throw GraphicsError(file.string(), "font file cannot be read (" + why + ")");
    return {bytes->begin(), bytes->end()};
}

}  // namespace

FontAtlas::FontAtlas(const std::filesystem::path& file)
    : file_(file), data_(readAll(file)), info_(std::make_unique<stbtt_fontinfo>()) {
    // The stb call takes no length, so data shorter than the 12-byte table header is turned away
    // first. info_ keeps pointing into data_ afterwards, so data_ must stay unchanged for as long
    // as the atlas lives.
    const int offset = data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(data_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(info_.get(), data_.data(), offset))
        throw GraphicsError(file.string(), "is not a TrueType font");
    emScale_ = stbtt_ScaleForMappingEmToPixels(info_.get(), 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * emScale_;
    descent_ = static_cast<float>(descent) * emScale_;
    bake();
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void FontAtlas::bake() {
    int penX = 0, penY = 0, rowHeight = 0;
    pixels_.assign(static_cast<size_t>(width_) * 64, 0);
    // Index 0 means the font lacks the character. It gets no entry, and glyph() later answers with
    // the fallback.
    for (char32_t c : bakedCodePoints())
        if (int index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(c)))
            addGlyph(c, index, penX, penY, rowHeight);
    // Doubles the height until the last row fits: penY 200 with rowHeight 50 needs 250 rows, so 64
    // grows to 128, then 256. Only the height changes, so the rows already copied keep their
    // place.
    height_ = 64;
    while (height_ < penY + rowHeight)
        height_ *= 2;
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    // The divisor is known only now: row 64 of a 256-row atlas becomes 0.25.
    for (auto& [c, g] : glyphs_) {
        g.uvMin.y /= static_cast<float>(height_);
        g.uvMax.y /= static_cast<float>(height_);
    }
    // The fallback must exist, as glyph() dereferences it unchecked. The map keeps its elements in
    // place and gains none after the bake, so the pointer stays valid.
    auto q = glyphs_.find(U'?');
    if (q == glyphs_.end()) throw GraphicsError(file_.string(), "has no '?' glyph");
    fallback_ = &q->second;
}

void FontAtlas::addGlyph(char32_t codePoint, int index, int& penX, int& penY, int& rowHeight) {
    const float scale = emScale_ * kBasePixels;
    Glyph g;
    g.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * emScale_;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(info_.get(), scale, index, kSpread, kOnEdge,
                                           kStepsPerPixel, &w, &h, &xoff, &yoff);
    // No bitmap comes back for a glyph without an outline, such as a space; it is still stored,
    // for its advance.
    if (sdf) {
        // Starts a new row below the tallest glyph of the current one when this glyph and its gap
        // would cross the right edge.
        if (penX + w + 1 > width_) penX = 0, penY += rowHeight + 1, rowHeight = 0;
        const size_t needed = static_cast<size_t>(width_) * static_cast<size_t>(penY + h);
        // Growing to twice the need avoids a resize for each new row; bake() sets the final size.
        if (pixels_.size() < needed) pixels_.resize(needed * 2, 0);
        for (int row = 0; row < h; ++row)
            std::copy_n(sdf + row * w, w,
                        &pixels_[static_cast<size_t>((penY + row) * width_ + penX)]);
        stbtt_FreeSDF(sdf, nullptr);
        g.empty = false;
        // The bitmap offset counts downward from the baseline, while ems count up. With yoff -40
        // and h 50, the quad runs from -10/48 to 40/48.
        g.min = Vec2(static_cast<float>(xoff), static_cast<float>(-yoff - h)) / kBasePixels;
        g.max = Vec2(static_cast<float>(xoff + w), static_cast<float>(-yoff)) / kBasePixels;
        // y stays in atlas rows until the final height is known
        g.uvMin = {static_cast<float>(penX) / static_cast<float>(width_), static_cast<float>(penY)};
        g.uvMax = {static_cast<float>(penX + w) / static_cast<float>(width_),
                   static_cast<float>(penY + h)};
        // The free pixel between glyphs keeps linear filtering from blending in a neighbour's
        // edge.
        penX += w + 1;
        rowHeight = std::max(rowHeight, h);
    }
    glyphs_.emplace(codePoint, g);
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it != glyphs_.end() ? it->second : *fallback_;
}

float FontAtlas::kerning(const Glyph& left, const Glyph& right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), left.index, right.index)) *
           emScale_;
}

// Sums in ems and scales once at the end: advances 0.6 and 0.5 with kerning -0.05 at size 20 give
// 21.
float FontAtlas::measure(std::string_view utf8, float size) const {
    float width = 0;
    const Glyph* previous = nullptr;
    for (char32_t c : decode(utf8)) {
        const Glyph& g = glyph(c);
        if (previous) width += kerning(*previous, g);
        width += g.advance;
        previous = &g;
    }
    return width * size;
}

unsigned FontAtlas::texture() {
    if (texture_) return texture_;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels_.data());
    std::vector<unsigned char>().swap(pixels_);  // the GL texture holds them from now on
    // The alignment is context state shared with other uploads, so GL's initial value is put back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture_;
}

std::u32string FontAtlas::decode(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80       ? 0
                          : lead >> 5 == 6  ? 1
                          : lead >> 4 == 14 ? 2
                          : lead >> 3 == 30 ? 3
                                            : -1;
        char32_t c = extra == 0   ? lead
                     : extra == 1 ? lead & 0x1F
                     : extra == 2 ? lead & 0x0F
                                  : lead & 0x07;
        // A sequence cut off by the end of the text fails here, before any missing byte is read.
        // For C3 A9, the lead gives 3 and the next byte adds 0x29, making U+00E9.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : U'\uFFFD');
        // A malformed sequence advances by one byte only, so a valid character right after the bad
        // lead is still decoded.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

}  // namespace snoozle
