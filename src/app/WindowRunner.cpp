#include "app/WindowRunner.hpp"

#include <SDL2/SDL.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "app/AnalyticsLine.hpp"
#include "app/FrameDriver.hpp"
#include "app/GameSetup.hpp"
#include "app/HeadlessRunner.hpp"
#include "app/LogRoute.hpp"
#include "app/RenderCallback.hpp"
#include "app/SdlWindow.hpp"
#include "app/WindowDrawing.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRecorder.hpp"
#include "core/GameInfo.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/gl/GraphicsError.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/scene/AssetsFolder.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/services/ServicesSystem.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/trace/ScreenshotHook.hpp"
#include "platform/ui/UISystem.hpp"

namespace snoozle {
namespace {

constexpr int kRunFailed = 1;

double now() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A driver's message without the line break it often ends with.
std::string trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

bool hasValue(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Installs the window's screenshots for as long as it lives.
class ScreenshotsFrom {
  public:
    explicit ScreenshotsFrom(WindowDrawing& drawing) {
        ScreenshotHook::set([&drawing](const std::filesystem::path& file, std::string& error) {
            return drawing.screenshot(file, error);
        });
    }
    ~ScreenshotsFrom() { ScreenshotHook::set({}); }
    ScreenshotsFrom(const ScreenshotsFrom&) = delete;
    ScreenshotsFrom& operator=(const ScreenshotsFrom&) = delete;
};

}  // namespace

bool WindowRunner::displayAvailable(std::string& why) {
    // A named driver (offscreen, kmsdrm, ...) needs no display server.
    if (hasValue("SDL_VIDEODRIVER") || hasValue("DISPLAY") || hasValue("WAYLAND_DISPLAY"))
        return true;
    why = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return false;
}

int WindowRunner::run(const LaunchOptions& o, std::ostream& out, std::ostream& err) {
    std::optional<ScriptProgram> program;
    if (auto status = HeadlessRunner::loadScript(o, program, err)) return *status;
    std::string why;
    auto window = SdlWindow::open(GameInfo::title(), {kWidth, kHeight}, why);
    if (!window) {
        err << "snoozle: " << why << "; running headless\n";
        return kNoWindow;
    }
    LogRoute log(o.verbose, out);
    EventTrace::clear();
    std::unique_ptr<WindowDrawing> drawing;
    try {
        drawing =
            std::make_unique<WindowDrawing>(BuildList::folderOf(HeadlessRunner::buildFolder(o)));
    } catch (const GraphicsError& e) {
        err << "snoozle: " << trimmed(e.what()) << "\n";
        return kRunFailed;
    }
    ScreenshotsFrom screenshots(*drawing);
    Engine engine;
    auto source = std::make_unique<FileSceneSource>(HeadlessRunner::buildFolder(o));
    if (auto status = GameSetup::prepare(o, engine, std::move(source), out, err)) return *status;
    // Without a sound device the game plays on silently; the log says why.
    AudioSystem& audio = AudioSystem::current();
    audio.useDevice();
    if (o.verbose)
        out << "Window: OpenGL " << window->description()
            << (window->vsync() ? ", vsync" : ", no vsync") << "; sound: " << audio.backend().name()
            << " (" << audio.backend().sampleRate() << " Hz)\n";
    WindowRunner runner(o, *window, engine, *drawing, out, err);
    if (!program) return runner.interactive();
    runner.scripted_ = true;
    runner.fit();
    return HeadlessRunner::play(o, engine, &*program, out, err);
}

WindowRunner::WindowRunner(const LaunchOptions& options, SdlWindow& window, Engine& engine,
                           WindowDrawing& drawing, std::ostream& out, std::ostream& err)
    : options_(options),
      window_(window),
      engine_(engine),
      drawing_(drawing),
      out_(out),
      err_(err),
      loop_(engine, [this] { drawGame(engine_.scene()); }) {
    engine_.setRendering(true);
    engine_.addSystem(std::make_unique<RenderCallback>([this](Scene& scene) {
        if (!scripted_) return drawGame(scene);
        // A script steps the engine itself: each of its frames is shown as it is drawn, and
        // a drawing failure fails the script like any other.
        try {
            drawGame(scene);
            present();
        } catch (const GraphicsError& e) {
            throw ScriptError(trimmed(e.what()));
        }
        window_.swap();
        if (!pollEvents()) throw ScriptError("the window was closed before the script ended");
    }));
}

WindowRunner::~WindowRunner() {
    if (recordObserver_ && Engine::exists()) InputSystem::current().removeObserver(recordObserver_);
}

std::optional<long> WindowRunner::frameLimit() const {
    if (options_.frames) return *options_.frames;
    if (options_.seconds) return long(std::lround(*options_.seconds / options_.frameTime));
    return std::nullopt;
}

int WindowRunner::interactive() {
    InputSystem& input = InputSystem::current();
    input.addSource(queue_);
    fit();
    if (!options_.record.empty()) {
        const Vec2 reference = box_.size();
        recorder_ = std::make_unique<ScriptRecorder>(options_.frameTime, reference);
        recordObserver_ = input.addObserver([this, reference, &input](const InputEvent& e) {
            // Recorded in the size the session began with, so a resized window replays alike.
            InputEvent scaled = e;
            scaled.pixels = e.pixels * reference / input.screenSize();
            recorder_->record(loop_.steppedSeconds(), scaled);
        });
    }
    return FrameDriver::run([this] { return tick(); }, [this] { rest(frameStart_); },
                            [this] { return finish(failure_); });
}

// One turn of the window's loop; false when the run ends (closed, the frame limit, a failure).
bool WindowRunner::tick() {
    const std::optional<long> limit = frameLimit();
    if (limit && loop_.framesStepped() >= *limit) return false;
    frameStart_ = now();
    try {
        if (!pollEvents()) return false;
        if ((failure_ = step(frameStart_))) return false;
        if (loop_.drew()) {
            present();
            window_.swap();
        }
    } catch (const GraphicsError& e) {
        // A frame target the driver refuses (a huge window, no memory) ends the run cleanly.
        failure_ = "snoozle: " + trimmed(e.what());
        return false;
    }
    return true;
}

// One window frame: the window's own changes, then the engine's frame unless paused; what
// failed, when the first scene would not load (the run ends: there is nothing to play).
std::optional<std::string> WindowRunner::step(double start) {
    if (loop_.takeFullscreenToggle()) window_.toggleFullscreen();
    fit();
    if (!loop_.frame(start)) return std::nullopt;
    meter_.add(loop_.lastFrameTime(), engine_.stats());
    serviceKeys_.afterFrame(ServicesSystem::current());
    const std::string& loadError = engine_.lastLoadError();
    if (loadError.empty() || loadError == reportedLoadError_) return std::nullopt;
    if (loop_.framesStepped() == 1) return "snoozle: " + loadError;
    // A later scene that will not load leaves the player in the old one; say why, once.
    reportedLoadError_ = loadError;
    err_ << "snoozle: " << loadError << "\n";
    return std::nullopt;
}

int WindowRunner::finish(std::optional<std::string> failure) {
    const auto add = [&failure](const std::string& line) {
        failure = (failure ? *failure + "\n" : "") + line;
    };
    std::string error;
    if (recorder_ && !recorder_->save(options_.record, error)) add("--record: " + error);
    if (!options_.screenshot.empty() && !ScreenshotHook::take(options_.screenshot, error))
        add("--screenshot: " + options_.screenshot + ": " + error);
    if (failure) err_ << *failure << "\n";
    if (options_.verbose)
        out_ << GameInfo::title() << " window: " << loop_.framesStepped() << " frames, "
             << Time::time() << " s of game time, " << Time::physicsStepCount()
             << " physics steps, saves in " << engine_.store().file().string()
             << (failure ? ", failed" : ", passed") << "\n";
    return failure ? kRunFailed : 0;
}

bool WindowRunner::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    return !quit_;
}

void WindowRunner::handle(const SDL_Event& e) {
    const Vec2 window = window_.windowSize();
    const auto finger = [&] { return Vec2(e.tfinger.x, e.tfinger.y) * window; };
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            // Shown again, resized, moved to another screen: a still picture is drawn anew.
            loop_.invalidate();
            // A hidden window (a phone's browser tab in the background) stands still too.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN)
                loop_.setFocused(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                loop_.setFocused(false);
                // The release may go to another window: the game must not keep a finger down.
                if (!scripted_) router_.cancel();
            }
            return;
        default:
            break;
    }
    if (scripted_) return;  // the script is the only input of a scripted run
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e, e.type == SDL_KEYDOWN);
            break;
        // Touch also arrives as mouse events from SDL's touch mouse; the finger events say it.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointerDown({float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointerUp({float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                pointerMove({float(e.motion.x), float(e.motion.y)});
            break;
        case SDL_FINGERDOWN:
            if (finger_) break;  // one finger plays; the others are ignored
            finger_ = e.tfinger.fingerId;
            pointerDown(finger());
            break;
        case SDL_FINGERMOTION:
            if (finger_ == e.tfinger.fingerId) pointerMove(finger());
            break;
        case SDL_FINGERUP:
            if (finger_ != e.tfinger.fingerId) break;
            finger_.reset();
            pointerUp(finger());
            break;
        default:
            break;
    }
}

void WindowRunner::handleKey(const SDL_Event& e, bool down) {
    if (e.key.repeat) return;
    const std::string name = SDL_GetKeyName(e.key.keysym.sym);
    if (name.empty()) return;
    if (WindowLoop::actionOf(name) != WindowLoop::KeyAction::None) {
        if (down) loop_.pressKey(name);
        return;
    }
    if (loop_.paused()) return;
    if (loop_.overlayShown() &&
        WindowServiceKeys::requestOf(name) != WindowServiceKeys::Request::None) {
        if (down) serviceKeys_.press(name, ServicesSystem::current());
        return;
    }
    queue_->push(down ? InputEvent::keyDown(name) : InputEvent::keyUp(name));
}

// While paused nothing new starts; a release still ends the game's press, so the game does
// not go on believing the finger is down.
void WindowRunner::pointerDown(Vec2 windowPoint) {
    if (!loop_.paused()) router_.press(box_.toView(windowPoint));
}

void WindowRunner::pointerMove(Vec2 windowPoint) {
    if (!loop_.paused()) router_.move(box_.toView(windowPoint));
}

void WindowRunner::pointerUp(Vec2 windowPoint) {
    if (router_.release(box_.toView(windowPoint))) ServicesSystem::current().pressClose();
}

void WindowRunner::fit() {
    box_ = Letterbox(window_.windowSize(), window_.drawableSize());
    InputSystem::current().setScreenSize(box_.size());
    router_.setView(box_.size());
}

void WindowRunner::drawGame(Scene& scene) {
    ServicesSystem& services = ServicesSystem::current();
    overlay_.showServices(services.panel(), services.bannerShown());
    std::string stats;
    if (loop_.overlayShown()) {
        // The frame's own list, which the frame renderer then draws.
        UISystem* ui = UISystem::current();
        SceneCounts counts{scene.objectCount(), ui ? ui->frameList(scene).items().size() : 0,
                           drawing_.sceneDraws(), drawing_.uiDraws(), engine_.stats().physicsSteps};
        stats = meter_.text(counts) + "\n" + WindowServiceKeys::kHelp;
        if (const std::string line = AnalyticsLine::text(services.publisher()); !line.empty())
            stats += "\n" + line;
    }
    overlay_.showWindow(shade(), stats);
    overlay_.showNotice(
        storeNotice_.text(engine_.store().problems(), Time::realtimeSinceStartup()));
    drawing_.drawFrame(scene, overlay_, box_.size());
    router_.setPanel(overlay_.panelOpen(), overlay_.enabledClose());
}

// A script's run never stands still, so it has no shade.
WindowOverlay::Shade WindowRunner::shade() const {
    if (scripted_) return WindowOverlay::Shade::None;
    if (loop_.userPaused()) return WindowOverlay::Shade::Paused;
    return loop_.focused() ? WindowOverlay::Shade::None : WindowOverlay::Shade::Unfocused;
}

void WindowRunner::present() {
    drawing_.present(box_, window_.drawableSize(), overlay_, true);
}

// A swap that does not wait for the display (no vsync, or a driver that ignores it) would let
// the loop spin; the timer holds it to its frame rate. Paused, the loop sleeps until an event
// of the window or the still picture's next refresh.
void WindowRunner::rest(double frameStart) {
    const double left = loop_.restAfter(frameStart, now());
    if (left <= 0) return;
    if (loop_.paused()) {
        SDL_WaitEventTimeout(nullptr, int(std::ceil(left * 1000)));
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

}  // namespace snoozle
