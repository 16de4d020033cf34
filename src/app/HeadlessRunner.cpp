/*
 * Carries a headless run from options to exit code. run() loads the script, builds the engine, has
 * GameSetup prepare it and hands it to play(), which steps frames through one ScriptRun. That
 * object supplies the frame count for the length limit, the recording's clock and the verbose
 * summary. Problems during play are gathered as text and printed together at the end, while
 * problems before it return their status at once.
 */
#include "app/HeadlessRunner.hpp"

#include <cmath>
#include <filesystem>
#include <optional>

#include "app/GameSetup.hpp"
#include "app/LogRoute.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptProgram.hpp"
#include "app/automation/ScriptRecorder.hpp"
#include "app/automation/ScriptRun.hpp"
#include "core/GameInfo.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/gl/OffscreenScreenshots.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/scene/AssetsFolder.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/trace/ScreenshotHook.hpp"

namespace snoozle {
namespace fs = std::filesystem;
namespace {

constexpr int kRunFailed = 1;

// Frames the whole run may take: the asked length, or nothing for a script without one.
std::optional<int> runLength(const LaunchOptions& o) {
    if (o.frames) return *o.frames;
    // parse() has already refused lengths that frameCount() cannot express; the fallback of 0
    // covers options built by code.
    if (o.seconds) return ScriptRun::frameCount(*o.seconds, o.frameTime).value_or(0);
    if (o.script.empty()) return HeadlessRunner::kDefaultFrames;
    return std::nullopt;
}

// Records what the input system applies, on the script's frame clock (its first frame is 0).
class RunRecording {
  public:
    // The observer captures this and refers to run, so run must outlive the recording, and copying
    // is deleted to keep the captured pointer and the id with one owner.
    RunRecording(InputSystem& input, const ScriptRun& run, double frameTime)
        : input_(input), recorder_(frameTime, input.screenSize()) {
        id_ = input.addObserver([this, &run, frameTime](const InputEvent& e) {
            // With framesRun() at 31 and a frame time of 1/60 s, the event is stamped 30/60 = 0.5
            // s.
            recorder_.record((run.framesRun() - 1) * frameTime, e);
        });
    }
    ~RunRecording() { input_.removeObserver(id_); }
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;
    const ScriptRecorder& recorder() const { return recorder_; }

  private:
    InputSystem& input_;
    ScriptRecorder recorder_;
    int id_ = 0;
};

// Runs the first frame (the first scene loads and starts), then the script or the rest of the
// run length; returns what failed, worded for the user.
std::optional<std::string> drive(const LaunchOptions& o, ScriptRun& run,
                                 const ScriptProgram* program, std::ostream& out) {
    try {
        // A length of 0 runs no frame at all; a script without a length counts as 1 here, so its
        // first frame runs.
        if (runLength(o).value_or(1) > 0) run.frame();
    } catch (const ScriptError& e) {
        return "snoozle: " + std::string(e.what());
    }
    try {
        // Without a program runLength() must hold a value, which it does when no script is named.
        // The first frame is already spent, so the default of 600 leaves 599.
        if (program)
            program->run(run, o.verbose ? &out : nullptr);
        else
            run.frames(*runLength(o) - run.framesRun());
    } catch (const ScriptError& e) {
        return (program ? "" : "snoozle: ") + std::string(e.what());
    }
    return std::nullopt;
}

// Appends a line to what failed so far.
void addFailure(std::optional<std::string>& failure, const std::string& line) {
    failure = (failure ? *failure + "\n" : "") + line;
}

}  // namespace

int HeadlessRunner::play(const LaunchOptions& o, Engine& engine, const ScriptProgram* program,
                         std::ostream& out, std::ostream& err) {
    ScriptRun run(engine, o.frameTime, out);
    // The first frame counts towards this limit; an empty value is passed on for a script without
    // a length.
    run.setFrameLimit(runLength(o));
    std::optional<RunRecording> recording;
    if (!o.record.empty()) recording.emplace(InputSystem::current(), run, o.frameTime);
    // A failure here does not end play(): the recording and screenshot are still attempted, and
    // their errors are added as further lines.
    std::optional<std::string> failure = drive(o, run, program, out);
    std::string error;
    if (recording && !recording->recorder().save(o.record, error))
        addFailure(failure, "--record: " + error);
    if (!o.screenshot.empty() && !ScreenshotHook::take(o.screenshot, error))
        addFailure(failure, "--screenshot: " + o.screenshot + ": " + error);
    if (failure) err << *failure << "\n";
    if (o.verbose)
        out << GameInfo::title() << " headless: " << run.framesRun() << " frames, " << Time::time()
            << " s of game time, " << Time::physicsStepCount() << " physics steps, "
            << engine.sceneCount() << " scenes in the build, saves in "
            << engine.store().file().string() << (failure ? ", failed" : ", passed") << "\n";
    return failure ? kRunFailed : 0;
}

std::optional<int> HeadlessRunner::loadScript(const LaunchOptions& o,
                                              std::optional<ScriptProgram>& program,
                                              std::ostream& err) {
    if (o.script.empty()) return std::nullopt;
    // A path that is no regular file counts as a usage error (2), while a file that fails to load
    // as a script counts as a failed run (1).
    if (!fs::is_regular_file(o.script)) {
        err << "--script: '" << o.script << "' is not a readable file\n";
        return GameSetup::kUsageError;
    }
    try {
        program = ScriptProgram::load(o.script);
    } catch (const ScriptError& e) {
        err << e.what() << "\n";
        return kRunFailed;
    }
    return std::nullopt;
}

fs::path HeadlessRunner::buildFolder(const LaunchOptions& o) {
    return o.assetsDir.empty() ? assetsFolder() : fs::path(o.assetsDir);
}

int HeadlessRunner::run(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    return run(options, std::make_unique<FileSceneSource>(buildFolder(options)), out, err);
}

int HeadlessRunner::run(const LaunchOptions& o, std::unique_ptr<SceneSource> source,
                        std::ostream& out, std::ostream& err) {
    std::optional<ScriptProgram> program;
    // Loading the script first means a bad one ends the run before any engine exists.
    if (auto status = loadScript(o, program, err)) return *status;
    // Declared before the engine and so destroyed after it, which keeps the log routed while the
    // engine shuts down.
    LogRoute log(o.verbose, out);
    EventTrace::clear();
    Engine engine;
    // Screenshots draw offscreen; the GL context is made only when the first one is taken.
    const fs::path build = source->assetFolder().empty() ? assetsFolder() : source->assetFolder();
    OffscreenScreenshots screenshots(engineFile(build, "shaders"), build);
    // Moves the source away, so its asset folder had to be copied into build beforehand.
    if (auto status = GameSetup::prepare(o, engine, std::move(source), out, err)) return *status;
    return play(o, engine, program ? &*program : nullptr, out, err);
}

}  // namespace snoozle
