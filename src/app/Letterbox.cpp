/*
 * Fits the view once in the constructor; the other methods only read the result.
 */
#include "app/Letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace snoozle {

Letterbox::Letterbox(Vec2 window, Vec2 drawable, float aspect) {
    window = glm::max(window, Vec2(1));
    drawable_ = glm::max(glm::floor(drawable), Vec2(1));
    scale_ = drawable_ / window;
    // Whole pixels, so the view never samples half a pixel at its edges.
    if (drawable_.x / drawable_.y > aspect)
        size_ = {std::max(1.0f, std::round(drawable_.y * aspect)), drawable_.y};
    else
        size_ = {drawable_.x, std::max(1.0f, std::round(drawable_.x / aspect))};
    origin_ = glm::floor((drawable_ - size_) * 0.5f);
}

// A 800x600 window with a 1600x1200 drawable has scale 2, size 675x1200 and origin (462, 0), so
// point (400, 300) becomes pixel (800, 600) and then view point (338, 600).
Vec2 Letterbox::toView(Vec2 windowPoint) const {
    const Vec2 px = windowPoint * scale_;
    return {px.x - origin_.x, drawable_.y - px.y - origin_.y};
}

bool Letterbox::inside(Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= size_.x && p.y <= size_.y;
}

Vec2 Letterbox::clamp(Vec2 p) const {
    return glm::clamp(p, Vec2(0), size_);
}

}  // namespace snoozle
