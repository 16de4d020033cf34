#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextAlign.hpp"
#include "platform/ui/TextRun.hpp"

namespace snoozle {

/// Breaks a text into lines and places them in a rectangle. The width of a string comes from
/// a replaceable measure, so the renderer can plug in its font metrics; until then every
/// character is half the font size wide.
class TextLayout {
  public:
    /// Width of text in local units for a font asset and size.
    using Measure =
        std::function<float(std::string_view text, const std::string& font, float size)>;

    /// Replaces the measure (an empty one restores the default).
    static void setMeasure(Measure measure);
    /// Width of a string with the current measure.
    static float measure(std::string_view text, const std::string& font, float size);
    /// Height of one line box.
    static float lineHeight(float size, float lineSpacing) { return size * 1.2f * lineSpacing; }

    /// Lines of text placed in rect. "\n" always breaks; with wrap, words move to the next line
    /// when they would cross the rectangle's width (a word wider than it stays whole).
    static std::vector<TextRun> layout(const std::string& text, const std::string& font, float size,
                                       float lineSpacing, TextAlign align, bool wrap,
                                       const UiRect& rect);

  private:
    static std::vector<std::string> breakLines(const std::string& text, const std::string& font,
                                               float size, bool wrap, float width);
};

}  // namespace snoozle
