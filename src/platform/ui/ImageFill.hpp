#pragma once
#include "platform/ui/UiRect.hpp"

namespace snoozle {

/// The part of an image's rectangle a fill shows. Linear fills show the sub-rectangle
/// `visible` (fractions of the rectangle, also its texture coordinates). Radial fills show
/// the pie slice about the centre from startDegrees (counter-clockwise from +x) over
/// sweepDegrees (negative: clockwise), clipped to the rectangle.
struct ImageFill {
    bool radial = false;
    UiRect visible{{0, 0}, {1, 1}};
    float startDegrees = 0;
    float sweepDegrees = 360;
};

}  // namespace snoozle
