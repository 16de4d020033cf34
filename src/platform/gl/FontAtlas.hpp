#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.hpp"

struct stbtt_fontinfo;

namespace snoozle {

/// One TrueType font baked at a base pixel size into a single-channel signed-distance atlas.
/// The distance field lets one bake serve every text size and draw a clean outline in the same
/// pass. Metrics come from the font file and need no GL; the texture is uploaded on first use.
class FontAtlas {
  public:
    /// Pixels per em of the bake.
    static constexpr float kBasePixels = 48;
    /// Distance (base pixels) the field reaches outside a glyph: the widest possible outline.
    static constexpr int kSpread = 8;
    /// Atlas value (of 255) on a glyph's edge.
    static constexpr int kOnEdge = 128;
    /// Atlas value steps per base pixel of distance.
    static constexpr float kStepsPerPixel = 128.0f / kSpread;

    /// Where a glyph lies, in ems relative to the pen on the baseline (y up), and in the atlas.
    struct Glyph {
        Vec2 min{0, 0}, max{0, 0};  ///< quad corners in ems
        Vec2 uvMin{0, 0};           ///< atlas coordinates of the quad's upper left
        Vec2 uvMax{0, 0};           ///< atlas coordinates of the quad's lower right
        float advance = 0;          ///< pen movement in ems
        int index = 0;              ///< glyph index in the font (for kerning)
        bool empty = true;          ///< nothing to draw (a space)
    };

    /// Reads and bakes a font; throws GraphicsError naming the file when it is missing or broken.
    explicit FontAtlas(const std::filesystem::path& file);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The glyph drawn for a code point ('?' for one the font or the bake lacks).
    const Glyph& glyph(char32_t codePoint) const;
    /// Extra pen movement between two glyphs, in ems.
    float kerning(const Glyph& left, const Glyph& right) const;
    /// Width of a UTF-8 string at a size (same units as the size).
    float measure(std::string_view utf8, float size) const;
    /// Height above the baseline, in ems.
    float ascent() const { return ascent_; }
    /// Depth below the baseline, in ems (negative).
    float descent() const { return descent_; }
    /// The GL texture of the atlas (uploads it on the first call; needs a current context).
    unsigned texture();
    /// The file it was read from.
    const std::filesystem::path& file() const { return file_; }

    /// Code points of a UTF-8 string; malformed bytes become U+FFFD.
    static std::u32string decode(std::string_view utf8);

  private:
    void bake();
    void addGlyph(char32_t codePoint, int index, int& penX, int& penY, int& rowHeight);

    std::filesystem::path file_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    float emScale_ = 0;  ///< ems per font unit
    float ascent_ = 0, descent_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    const Glyph* fallback_ = nullptr;
    int width_ = 1024, height_ = 0;
    std::vector<unsigned char> pixels_;
    unsigned texture_ = 0;
};

}  // namespace snoozle
