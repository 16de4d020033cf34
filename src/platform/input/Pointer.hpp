#pragma once
#include "platform/input/InputEvent.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

/// The one pointer (finger or mouse) as this frame sees it. The position stays readable while
/// nothing is pressed. Pixels and fractions both have their origin at the bottom left, y up.
class Pointer {
  public:
    /// Position in pixels.
    Vec2 position() const { return position_; }
    /// Position as fractions of the screen (0..1 on screen).
    Vec2 fraction() const;
    /// Pixels moved since the previous frame.
    Vec2 delta() const { return position_ - previous_; }
    /// Whether the pointer is pressed after this frame's events.
    bool isDown() const { return down_; }
    /// Whether a press began this frame.
    bool wentDown() const { return wentDown_; }
    /// Whether a press ended this frame.
    bool wentUp() const { return wentUp_; }
    /// Screen size in pixels that fractions refer to.
    Vec2 screenSize() const { return screen_; }

    /// Starts a new frame: the edges clear, the position and the pressed state stay.
    void beginFrame();
    /// Applies one pointer event of this frame.
    void apply(const InputEvent& event);
    /// Sets the screen size in pixels (both sides at least 1).
    void setScreenSize(Vec2 pixels);

  private:
    Vec2 screen_{540, 960};
    Vec2 position_{0, 0};
    Vec2 previous_{0, 0};
    bool down_ = false;
    bool wentDown_ = false;
    bool wentUp_ = false;
};

}  // namespace snoozle
