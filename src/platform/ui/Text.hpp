#pragma once
#include <string>
#include <vector>

#include "platform/scene/AssetRef.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/TextLayout.hpp"

namespace snoozle {

/// A string drawn in the element's rectangle. The string it holds is exactly what was set:
/// game code reads it back to make decisions, so layout never rewrites it.
class Text : public Graphic {
    SNOOZLE_COMPONENT(Text, Graphic)
  public:
    /// Scene fields.
    static void describe(TypeBuilder<Text>& b);

    /// The held string.
    const std::string& text() const { return text_; }
    void setText(std::string s) { text_ = std::move(s); }
    /// Font asset path ("" is the renderer's default font).
    const std::string& font() const { return font_.path; }
    void setFont(std::string path) { font_.path = std::move(path); }
    /// Font size in the element's units.
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s; }
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign a) { alignment_ = a; }
    /// Outline drawn around the glyphs; width 0 draws none.
    Vec4 outlineColor() const { return outlineColor_; }
    void setOutlineColor(Vec4 c) { outlineColor_ = c; }
    float outlineWidth() const { return outlineWidth_; }
    void setOutlineWidth(float w) { outlineWidth_ = w; }
    /// Whether long lines break at spaces to fit the rectangle's width.
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    /// Line box height as a multiple of the default (1.2 font sizes).
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }

    /// The lines as drawn, in the element's local units (empty without a RectTransform).
    std::vector<TextRun> runs() const;

  private:
    std::string text_;
    AssetRef font_{AssetKind::Font};
    float fontSize_ = 36;
    TextAlign alignment_ = TextAlign::MiddleCenter;
    Vec4 outlineColor_{0, 0, 0, 1};
    float outlineWidth_ = 0;
    bool wrap_ = true;
    float lineSpacing_ = 1;
};

}  // namespace snoozle
