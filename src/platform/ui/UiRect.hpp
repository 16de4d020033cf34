#pragma once
#include "platform/math/Math.hpp"

namespace snoozle {

/// An axis-aligned rectangle: lower-left corner and size (y up, like every screen coordinate).
struct UiRect {
    Vec2 min{0, 0};
    Vec2 size{0, 0};

    /// Upper-right corner.
    Vec2 max() const { return min + size; }
    /// Middle point.
    Vec2 center() const { return min + size * 0.5f; }
    /// Whether p lies inside or on the border.
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    /// The point at normalised coordinates (0,0 lower left, 1,1 upper right).
    Vec2 at(Vec2 normalised) const { return min + size * normalised; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace snoozle
