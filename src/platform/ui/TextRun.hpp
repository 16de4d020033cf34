#pragma once
#include <string>

#include "platform/ui/UiRect.hpp"

namespace snoozle {

/// One laid-out line: its characters and its box in the element's local units. The renderer
/// sets the glyphs of `text` on the box's baseline (its font decides where inside the box).
struct TextRun {
    std::string text;
    UiRect box;
};

}  // namespace snoozle
