/*
 * Computes the uniform scale from canvas units to window pixels.
 */
#include "platform/ui/CanvasScaler.hpp"

#include <cmath>

namespace snoozle {

float CanvasScaler::scaleFactor(Vec2 screen, Vec2 reference, float match) {
    // Sizes of zero or less have no usable ratio or logarithm.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float m = math::clamp01(match);
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // A 2160 x 1920 window on 1080 x 1920 at match 0.5 blends logs 1 and 0 into 2^0.5, about 1.41.
    return std::exp2(math::lerpUnclamped(logW, logH, m));
}

Vec2 CanvasScaler::canvasSize(Vec2 screen, Vec2 reference, float match) {
    return screen / scaleFactor(screen, reference, match);
}

}  // namespace snoozle
