#pragma once
#include <memory>
#include <string>

#include "platform/math/Math.hpp"

struct SDL_Window;

namespace snoozle {

/// The desktop window: SDL's video, one resizable high-DPI window and an OpenGL 3.3 core
/// context on it, with vsync when the driver has it. Closing it shuts SDL's video down.
class SdlWindow {
  public:
    /// Opens a window of a size in logical points; nullptr with the reason when there is no
    /// display, no window or no GL 3.3 core context to be had.
    static std::unique_ptr<SdlWindow> open(const std::string& title, Vec2 size, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Size in logical points (what mouse positions are in).
    Vec2 windowSize() const;
    /// Size of the framebuffer in pixels (larger than the window on high-DPI screens).
    Vec2 drawableSize() const;
    /// Shows the drawn frame (waits for the display's refresh with vsync).
    void swap();
    /// Whether swaps wait for the display's refresh.
    bool vsync() const { return vsync_; }
    /// Switches between a window and the desktop's full screen.
    void toggleFullscreen();
    /// Whether the window fills the screen.
    bool fullscreen() const;
    /// The GL version and renderer, for logs.
    std::string description() const;

  private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace snoozle
