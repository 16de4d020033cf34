#pragma once
#include <string>

#include "platform/math/Math.hpp"

namespace snoozle {

/// One change of the pointer or a key, as a window or a script reports it. Pointer positions are
/// in pixels with the origin at the bottom left of the screen and y up.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    Kind kind = Kind::PointerMove;
    Vec2 pixels{0, 0};  ///< pointer events only
    std::string key;    ///< key events only: the key's name, e.g. "Escape", "F3", "C"

    /// A pointer press at a pixel position.
    static InputEvent down(Vec2 px) { return {Kind::PointerDown, px, {}}; }
    /// A pointer move to a pixel position.
    static InputEvent move(Vec2 px) { return {Kind::PointerMove, px, {}}; }
    /// A pointer release where the pointer is.
    static InputEvent up() { return {Kind::PointerUp, {0, 0}, {}}; }
    /// A key going down.
    static InputEvent keyDown(std::string name) { return {Kind::KeyDown, {0, 0}, std::move(name)}; }
    /// A key coming up.
    static InputEvent keyUp(std::string name) { return {Kind::KeyUp, {0, 0}, std::move(name)}; }
    /// Whether this event concerns the pointer.
    bool isPointer() const { return kind <= Kind::PointerUp; }
};

}  // namespace snoozle
