#pragma once
#include "platform/math/Math.hpp"

namespace snoozle {

/// How a screen-space canvas authored at a reference resolution fits a real window: one
/// uniform factor from canvas units to pixels, blended between fitting the width and fitting
/// the height.
class CanvasScaler {
  public:
    /// Pixels per canvas unit. match 0 fits the width, 1 the height; values between blend the
    /// two factors geometrically, so that 0.5 treats a too-wide and a too-tall window alike.
    static float scaleFactor(Vec2 screenPixels, Vec2 referenceResolution, float match);
    /// Size of the canvas in canvas units for that window.
    static Vec2 canvasSize(Vec2 screenPixels, Vec2 referenceResolution, float match);
};

}  // namespace snoozle
