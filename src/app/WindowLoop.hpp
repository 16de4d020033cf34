#pragma once
#include <functional>
#include <optional>
#include <string_view>

namespace snoozle {

class Engine;

/// The window's frame loop without the window: which keys belong to the window, when the game
/// is paused, how long each stepped frame is, and how long the window rests between frames.
/// Paused (Esc, or the window without focus), it stops stepping the engine and draws the still
/// picture only when something changed, or every kStillRedraw seconds, so a paused game costs
/// next to nothing; the time scale is never touched. Each stepped frame is one Engine::frame of
/// the real time since the previous one, so the game runs exactly as headless runs do, only
/// with a real frame time.
class WindowLoop {
  public:
    /// What a window key asks of the window itself.
    enum class KeyAction { None, TogglePause, ToggleOverlay, ToggleFullscreen };
    /// The engine frame length before there is a previous frame to measure from.
    static constexpr double kFirstFrameTime = 1.0 / 60.0;
    /// The shortest window frame: a frame that took less rests for the remainder.
    static constexpr double kFrameTime = 1.0 / 60.0;
    /// Seconds between two draws of the still picture while nothing changes.
    static constexpr double kStillRedraw = 0.5;

    /// Steps engine; drawPaused draws a frame while the engine stands still.
    WindowLoop(Engine& engine, std::function<void()> drawPaused);

    /// The window's own meaning of a key by name (Escape, F3, F11), or None for game keys.
    static KeyAction actionOf(std::string_view key);
    /// Handles a key press; true when the key belongs to the window (the game does not see it).
    bool pressKey(std::string_view key);
    /// Focus gained or lost (losing it pauses; gaining it resumes unless Esc paused).
    void setFocused(bool focused);

    /// Whether the engine stands still.
    bool paused() const { return userPaused_ || !focused_; }
    /// Whether Esc paused the game.
    bool userPaused() const { return userPaused_; }
    /// Whether the window has focus.
    bool focused() const { return focused_; }
    /// Whether the stats overlay (F3) is shown.
    bool overlayShown() const { return overlay_; }
    /// Whether F11 asked for a fullscreen change since the last call (cleared by the call).
    bool takeFullscreenToggle();

    /// Says that the picture may have changed (exposed, resized): a paused loop draws again.
    void invalidate() { changed_ = true; }

    /// Runs one window frame at real time `now` (seconds, any origin): steps the engine when
    /// running, else draws the still frame when it is due. Returns whether the engine stepped.
    bool frame(double now);
    /// Whether the last frame drew a picture (the window then shows it).
    bool drew() const { return drew_; }
    /// Seconds the window rests after a frame begun at `frameStart`, at `now`: running, the
    /// rest of kFrameTime; paused, until the still picture's next refresh (an event of the
    /// window ends that wait sooner). Never a busy loop, whether or not the swap waits.
    double restAfter(double frameStart, double now) const;
    /// Real seconds of the last stepped frame.
    double lastFrameTime() const { return lastStep_; }
    /// Engine frames stepped so far.
    long framesStepped() const { return stepped_; }
    /// Unscaled seconds the engine has run (paused time excluded): the recording clock.
    double steppedSeconds() const { return steppedSeconds_; }

  private:
    Engine& engine_;
    std::function<void()> drawPaused_;
    bool userPaused_ = false;
    bool focused_ = true;
    bool overlay_ = false;
    bool fullscreenToggle_ = false;
    bool changed_ = true;  ///< the still picture is out of date
    bool drew_ = false;
    std::optional<double> previous_;   ///< time of the last stepped frame; none after a pause
    std::optional<double> lastStill_;  ///< time of the last still draw; none while running
    double lastStep_ = 0;
    double steppedSeconds_ = 0;
    long stepped_ = 0;
};

}  // namespace snoozle
