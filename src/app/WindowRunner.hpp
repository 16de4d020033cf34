#pragma once
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/CommandLine.hpp"
#include "app/FrameMeter.hpp"
#include "app/Letterbox.hpp"
#include "app/PointerRouter.hpp"
#include "app/StoreNotice.hpp"
#include "app/WindowLoop.hpp"
#include "app/WindowOverlay.hpp"
#include "app/WindowServiceKeys.hpp"

union SDL_Event;

namespace snoozle {

class Engine;
class ScriptProgram;
class ScriptRecorder;
class SdlWindow;
class WindowDrawing;

/// Plays the game in a desktop window: the same engine and frame order as headless runs, with
/// the real frame time. The view keeps the game's portrait aspect inside the window (black
/// bars), the mouse or the first finger is the game's pointer, Esc or losing focus pauses,
/// F3 shows frame stats, F11 toggles full screen; the simulated services' panels are drawn
/// over the game and closed with the mouse (with the stats up, F5..F8 open them: see
/// WindowServiceKeys). With --script the window shows the script's run
/// at its fixed frame time instead (the window's input then does not reach the game).
class WindowRunner {
  public:
    /// What run() returns when no window could be opened (the caller runs headless).
    static constexpr int kNoWindow = -1;
    /// The window's size in logical points until the player changes it.
    static constexpr float kWidth = 540, kHeight = 960;

    /// Whether a display could be reached (or a video driver is named); the reason when not.
    static bool displayAvailable(std::string& why);
    /// Runs the game in a window; the exit status, or kNoWindow (said on err) when there is
    /// no window or GL context to be had.
    static int run(const LaunchOptions& options, std::ostream& out, std::ostream& err);

    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

  private:
    WindowRunner(const LaunchOptions& options, SdlWindow& window, Engine& engine,
                 WindowDrawing& drawing, std::ostream& out, std::ostream& err);

    int interactive();
    bool tick();
    std::optional<std::string> step(double start);
    bool pollEvents();
    void handle(const SDL_Event& event);
    void handleKey(const SDL_Event& event, bool down);
    void pointerDown(Vec2 windowPoint);
    void pointerMove(Vec2 windowPoint);
    void pointerUp(Vec2 windowPoint);
    void fit();
    void drawGame(Scene& scene);
    WindowOverlay::Shade shade() const;
    void present();
    void rest(double frameStart);
    std::optional<long> frameLimit() const;
    int finish(std::optional<std::string> failure);

    const LaunchOptions& options_;
    SdlWindow& window_;
    Engine& engine_;
    WindowDrawing& drawing_;
    std::ostream& out_;
    std::ostream& err_;
    std::shared_ptr<InputQueue> queue_ = std::make_shared<InputQueue>();
    PointerRouter router_{queue_};
    Letterbox box_{{kWidth, kHeight}, {kWidth, kHeight}};
    WindowOverlay overlay_;
    StoreNotice storeNotice_;
    WindowServiceKeys serviceKeys_;
    WindowLoop loop_;
    FrameMeter meter_;
    std::unique_ptr<ScriptRecorder> recorder_;
    int recordObserver_ = 0;
    std::optional<int64_t> finger_;
    std::string reportedLoadError_;
    std::optional<std::string> failure_;  ///< why the loop ended early
    double frameStart_ = 0;
    bool scripted_ = false;
    bool quit_ = false;
};

}  // namespace snoozle
