#pragma once
#include "platform/math/Math.hpp"

namespace snoozle {

/// Where the game's portrait view sits inside a window: the largest rectangle of the game's
/// aspect that fits the drawable, centred, with black bars on the two other sides. It also
/// turns window points (SDL's logical coordinates: origin top left, y down) into the game's
/// pointer pixels (origin at the view's bottom left, y up, drawable pixels), so a high-DPI
/// window with more drawable pixels than logical points still puts the finger where it is.
class Letterbox {
  public:
    /// The game's aspect, width over height.
    static constexpr float kAspect = 9.0f / 16.0f;

    /// Fits the view into a window of `window` logical points whose drawable is `drawable`
    /// pixels (both sides at least 1 are assumed; smaller sizes count as 1).
    Letterbox(Vec2 window, Vec2 drawable, float aspect = kAspect);

    /// The view's lower-left corner in drawable pixels (for glViewport, origin bottom left).
    Vec2 origin() const { return origin_; }
    /// The view's size in drawable pixels (whole numbers, at least 1).
    Vec2 size() const { return size_; }
    /// Drawable pixels per logical window point, on each axis.
    Vec2 pixelScale() const { return scale_; }

    /// A window point to view pixels (origin bottom left, y up); may lie outside the view.
    Vec2 toView(Vec2 windowPoint) const;
    /// Whether view pixels lie on the view (borders included).
    bool inside(Vec2 viewPixels) const;
    /// The nearest point of the view.
    Vec2 clamp(Vec2 viewPixels) const;

  private:
    Vec2 drawable_;
    Vec2 scale_;
    Vec2 origin_;
    Vec2 size_;
};

}  // namespace snoozle
