/*
 * Keeps the pointer's position and pressed state across frames, and its edges for one frame.
 */
#include "platform/input/Pointer.hpp"

#include <algorithm>

namespace snoozle {

Vec2 Pointer::fraction() const {
    return position_ / screen_;
}

void Pointer::beginFrame() {
    // Saved before any event applies, so delta() spans the whole frame: moves from 10 to 15 to 30
    // give 20.
    previous_ = position_;
    wentDown_ = false;
    wentUp_ = false;
}

void Pointer::apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            position_ = event.pixels;
            // A press while pressed (a lost release) still counts as a new press.
            down_ = true;
            wentDown_ = true;
            break;
        case InputEvent::Kind::PointerMove:
            position_ = event.pixels;
            break;
        case InputEvent::Kind::PointerUp:
            // A release without a press makes no edge, and the position stays put.
            if (down_) wentUp_ = true;
            down_ = false;
            break;
        default:
            break;
    }
}

void Pointer::setScreenSize(Vec2 pixels) {
    // The minimum of 1 keeps fraction() from dividing by zero.
    screen_ = {std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)};
}

}  // namespace snoozle
