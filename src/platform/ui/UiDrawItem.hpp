#pragma once
#include <array>

#include "platform/core/Ref.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UiRect.hpp"

namespace snoozle {

class Canvas;
class Image;
class Text;

/// One graphic to draw, as the UI laid it out this frame. The renderer walks the list in
/// order (later items on top). localToWorld maps the element's local units (localRect) to
/// pixels (screen-space, z 0) or to world metres (world-space); corners are localRect's
/// corners through it: lower left, upper left, upper right, lower right.
struct UiDrawItem {
    Ref<Graphic> graphic;
    Ref<Image> image;    ///< the graphic as an image, or null
    Ref<Text> text;      ///< the graphic as a text, or null
    Ref<Canvas> canvas;  ///< the root canvas it belongs to
    bool worldSpace = false;
    Mat4 localToWorld{1.0f};
    UiRect localRect;
    std::array<Vec3, 4> corners{};
    std::array<Vec2, 4> screenCorners{};  ///< pixels (projected for world-space canvases)
    bool onScreen = true;                 ///< false when a world-space item has no camera
    Vec4 color{1, 1, 1, 1};               ///< colour x tint x group alpha
};

}  // namespace snoozle
