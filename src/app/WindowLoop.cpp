/*
 * Decides for each window frame whether to step the engine by the real time elapsed or leave it
 * standing, and how long to rest afterwards. Window keys, focus changes and invalidate set
 * changed_, which lets a paused loop draw without waiting out kStillRedraw. Running and paused
 * frames each keep their own clock, previous_ and lastStill_, and each clears the other's.
 */
#include "app/WindowLoop.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/KeyName.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace snoozle {

WindowLoop::WindowLoop(Engine& engine, std::function<void()> drawPaused)
    : engine_(engine), drawPaused_(std::move(drawPaused)) {}

WindowLoop::KeyAction WindowLoop::actionOf(std::string_view key) {
    if (KeyName::same(key, "Escape")) return KeyAction::TogglePause;
    if (KeyName::same(key, "F3")) return KeyAction::ToggleOverlay;
    if (KeyName::same(key, "F11")) return KeyAction::ToggleFullscreen;
    return KeyAction::None;
}

bool WindowLoop::pressKey(std::string_view key) {
    const KeyAction action = actionOf(key);
    // Every window key changes what the window shows: the shade, the overlay, the size.
    if (action != KeyAction::None) changed_ = true;
    switch (action) {
        case KeyAction::TogglePause:
            userPaused_ = !userPaused_;
            return true;
        case KeyAction::ToggleOverlay:
            overlay_ = !overlay_;
            return true;
        case KeyAction::ToggleFullscreen:
            fullscreenToggle_ = true;
            return true;
        case KeyAction::None:
            return false;
    }
    return false;
}

void WindowLoop::setFocused(bool focused) {
    if (focused != focused_) changed_ = true;
    focused_ = focused;
}

bool WindowLoop::takeFullscreenToggle() {
    return std::exchange(fullscreenToggle_, false);
}

bool WindowLoop::frame(double now) {
    if (paused()) {
        // Time spent paused is no frame time: the first frame after it is a normal one.
        previous_.reset();
        // With the last still draw at 10.0 and no change, 10.3 draws nothing and 10.5 draws. An
        // empty lastStill_ makes the first paused frame draw at once.
        drew_ = changed_ || !lastStill_ || now - *lastStill_ >= kStillRedraw;
        if (!drew_) return false;
        changed_ = false;
        lastStill_ = now;
        if (drawPaused_) drawPaused_();
        return false;
    }
    drew_ = true;
    lastStill_.reset();
    // A clock that goes backwards gives 0, not a negative step.
    const double dt = previous_ ? std::max(0.0, now - *previous_) : kFirstFrameTime;
    previous_ = now;
    lastStep_ = dt;
    engine_.frame(dt);
    // The engine is handed the whole dt, but this clock counts at most kMaxFrameTime of it.
    steppedSeconds_ += std::min(dt, double(Time::kMaxFrameTime));
    ++stepped_;
    return true;
}

double WindowLoop::restAfter(double frameStart, double now) const {
    // A still picture drawn at 10.0 leaves 0.3 seconds to rest at 10.2.
    if (paused() && lastStill_) return std::max(0.0, *lastStill_ + kStillRedraw - now);
    return std::max(0.0, kFrameTime - (now - frameStart));
}

}  // namespace snoozle
