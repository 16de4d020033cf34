/*
 * Breaks a string into lines and stacks their boxes in a rectangle whose y axis points up.
 * Wrapping and alignment both take widths from one shared, replaceable measure, so a line is
 * placed by the same metrics that broke it.
 */
#include "platform/ui/TextLayout.hpp"

namespace snoozle {
namespace {

float defaultMeasure(std::string_view text, const std::string&, float size) {
    int codePoints = 0;
    // Counts every byte except UTF-8 continuation bytes, so a multi-byte character has the width
    // of one.
    for (unsigned char c : text)
        codePoints += (c & 0xC0) != 0x80;
    return codePoints * size * 0.5f;
}

TextLayout::Measure& currentMeasure() {
    static TextLayout::Measure m = defaultMeasure;
    return m;
}

}  // namespace

void TextLayout::setMeasure(Measure measure) {
    currentMeasure() = measure ? std::move(measure) : Measure(defaultMeasure);
}

float TextLayout::measure(std::string_view text, const std::string& font, float size) {
    return currentMeasure()(text, font, size);
}

std::vector<std::string> TextLayout::breakLines(const std::string& text, const std::string& font,
                                                float size, bool wrap, float width) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets an empty text, or one ending in a newline, yield a final empty line: "a\n" gives
    // "a" and "".
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        size_t pos = 0;
        while (pos < paragraph.size()) {
            // Searching from pos + 1 passes over the space the word begins with, so "a bc" splits
            // into "a" and " bc", and pos advances on each turn.
            size_t next = paragraph.find(' ', pos + 1);
            if (next == std::string::npos) next = paragraph.size();
            const std::string word = paragraph.substr(pos, next - pos);  // with its leading space
            const std::string candidate = line + word;
            // At size 10 the default measure gives "one two" 35 units, so a width of 30 breaks it
            // into "one" and "two", dropping the space between. A line that is still empty takes
            // its word whatever the width.
            if (wrap && !line.empty() && measure(candidate, font, size) > width) {
                lines.push_back(line);
                line = word.front() == ' ' ? word.substr(1) : word;
            } else {
                line = candidate;
            }
            pos = next;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<TextRun> TextLayout::layout(const std::string& text, const std::string& font,
                                        float size, float lineSpacing, TextAlign align, bool wrap,
                                        const UiRect& rect) {
    const auto lines = breakLines(text, font, size, wrap, rect.size.x);
    // The enum counts row by row in threes: LowerCenter is 7, hence column 1 and row 2.
    const int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    const float h = lineHeight(size, lineSpacing);
    const float block = h * static_cast<float>(lines.size());
    const float top = row == 0   ? rect.max().y
                      : row == 1 ? rect.center().y + block * 0.5f
                                 : rect.min.y + block;
    std::vector<TextRun> runs;
    runs.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const float w = measure(lines[i], font, size);
        // Columns 0, 1 and 2 take none, half or all of the spare width: 40 spare units shift the
        // line by 0, 20 or 40. An overlong centred line sticks out equally on both sides.
        const float left = rect.min.x + (rect.size.x - w) * 0.5f * static_cast<float>(column);
        runs.push_back({lines[i], {{left, top - h * static_cast<float>(i + 1)}, {w, h}}});
    }
    return runs;
}

}  // namespace snoozle
