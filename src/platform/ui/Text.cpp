/*
 * Registers the text component's scene fields and passes its settings to TextLayout, which
 * computes the lines afresh on every call.
 */
#include "platform/ui/Text.hpp"

#include "platform/ui/RectTransform.hpp"

namespace snoozle {

SNOOZLE_REGISTER(Text);

void Text::describe(TypeBuilder<Text>& b) {
    b.field("text", &Text::text_)
        .field("font", &Text::font_)
        .field("fontSize", &Text::fontSize_)
        .field("alignment", &Text::alignment_)
        .field("outlineColor", &Text::outlineColor_)
        .field("outlineWidth", &Text::outlineWidth_)
        .field("wrap", &Text::wrap_)
        .field("lineSpacing", &Text::lineSpacing_);
    b.method("setText", &Text::setText);
}

std::vector<TextRun> Text::runs() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    // rect() refreshes the layout first, so wrapping uses the current width and the boxes come out
    // relative to the pivot.
    return TextLayout::layout(text_, font_.path, fontSize_, lineSpacing_, alignment_, wrap_, rt->rect());
}

}  // namespace snoozle
