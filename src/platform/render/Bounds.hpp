#pragma once
#include <limits>

#include "platform/math/Math.hpp"

namespace snoozle {

/// Axis-aligned box, min and max corners. A default box is empty (min above max), so that the
/// first point it encapsulates becomes the whole box.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    /// True before any point was added.
    bool empty() const { return min.x > max.x; }
    /// Middle of the box (zero when empty).
    Vec3 center() const { return empty() ? Vec3(0) : (min + max) * 0.5f; }
    /// Edge lengths (zero when empty).
    Vec3 size() const { return empty() ? Vec3(0) : max - min; }
    /// Grows the box to hold p.
    void encapsulate(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    /// Whether p lies inside or on the box.
    bool contains(const Vec3& p) const {
        return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
    }
};

}  // namespace snoozle
