#include "app/HeadlessRunner.hpp"

#include <cmath>
#include <filesystem>
#include <optional>

#include "app/RunTracer.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptProgram.hpp"
#include "app/automation/ScriptRecorder.hpp"
#include "app/automation/ScriptRun.hpp"
#include "core/GameInfo.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/gl/OffscreenScreenshots.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/scene/AssetsFolder.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/store/DataDir.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle {
namespace fs = std::filesystem;
namespace {

constexpr int kUsageError = 2;
constexpr int kRunFailed = 1;

// Engine log lines go to the trace in verbose runs and nowhere otherwise.
class LogRoute {
  public:
    LogRoute(bool verbose, std::ostream& out) : was_(Log::enabled()) {
        Log::setEnabled(verbose);
        if (verbose) Log::setSink([&out](std::string_view line) { out << line << "\n"; });
    }
    ~LogRoute() {
        Log::setSink({});
        Log::setEnabled(was_);
    }
    LogRoute(const LogRoute&) = delete;
    LogRoute& operator=(const LogRoute&) = delete;

  private:
    bool was_;
};

// Frames the whole run may take: the asked length, or nothing for a script without one.
std::optional<int> runLength(const LaunchOptions& o) {
    if (o.frames) return *o.frames;
    if (o.seconds) return static_cast<int>(std::lround(*o.seconds / o.frameTime));
    if (o.script.empty()) return HeadlessRunner::kDefaultFrames;
    return std::nullopt;
}

// Records what the input system applies, on the script's frame clock (its first frame is 0).
class RunRecording {
  public:
    RunRecording(InputSystem& input, const ScriptRun& run, double frameTime)
        : input_(input), recorder_(frameTime, input.screenSize()) {
        id_ = input.addObserver([this, &run, frameTime](const InputEvent& e) {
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
        if (runLength(o).value_or(1) > 0) run.frame();
    } catch (const ScriptError& e) {
        return "snoozle: " + std::string(e.what());
    }
    try {
        if (program)
            program->run(run, o.verbose ? &out : nullptr);
        else
            run.frames(*runLength(o) - run.framesRun());
    } catch (const ScriptError& e) {
        return (program ? "" : "snoozle: ") + std::string(e.what());
    }
    return std::nullopt;
}

int runEngine(const LaunchOptions& o, Engine& engine, const ScriptProgram* program,
              std::ostream& out, std::ostream& err) {
    ScriptRun run(engine, o.frameTime, out);
    run.setFrameLimit(runLength(o));
    std::optional<RunRecording> recording;
    if (!o.record.empty()) recording.emplace(InputSystem::current(), run, o.frameTime);
    std::optional<std::string> failure = drive(o, run, program, out);
    std::string error;
    if (recording && !recording->recorder().save(o.record, error))
        failure = (failure ? *failure + "\n" : "") + "--record: " + error;
    if (failure) err << *failure << "\n";
    if (o.verbose)
        out << GameInfo::title() << " headless: " << run.framesRun() << " frames, " << Time::time()
            << " s of game time, " << Time::physicsStepCount() << " physics steps, "
            << engine.sceneCount() << " scenes in the build, saves in "
            << engine.store().file().string() << (failure ? ", failed" : ", passed") << "\n";
    return failure ? kRunFailed : 0;
}

}  // namespace

fs::path HeadlessRunner::buildFolder(const LaunchOptions& o) {
    return o.assetsDir.empty() ? assetsFolder() : fs::path(o.assetsDir);
}

int HeadlessRunner::run(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    return run(options, std::make_unique<FileSceneSource>(buildFolder(options)), out, err);
}

int HeadlessRunner::run(const LaunchOptions& o, std::unique_ptr<SceneSource> source,
                        std::ostream& out, std::ostream& err) {
    if (!o.script.empty() && !fs::is_regular_file(o.script)) {
        err << "--script: '" << o.script << "' is not a readable file\n";
        return kUsageError;
    }
    std::optional<ScriptProgram> program;
    try {
        if (!o.script.empty()) program = ScriptProgram::load(o.script);
    } catch (const ScriptError& e) {
        err << e.what() << "\n";
        return kRunFailed;
    }
    LogRoute log(o.verbose, out);
    EventTrace::clear();
    Engine engine;
    // Screenshots draw offscreen; the GL context is made only when the first one is taken.
    OffscreenScreenshots screenshots(assetsFolder() / "shaders");
    const fs::path dir = o.dataDir.empty() ? defaultDataDir() : fs::path(o.dataDir);
    engine.setStore(std::make_unique<KeyValueStore>(dir / kStoreFileName));
    if (source) engine.setSceneSource(std::move(source));
    const int first = o.scene.value_or(0);
    if (o.scene && *o.scene >= engine.sceneCount()) {
        err << "--scene: '" << *o.scene << "' is not a build index (the build has "
            << engine.sceneCount() << " scenes)\n";
        return kUsageError;
    }
    if (o.seed) Random::seed(*o.seed);
    if (o.level) engine.store().setInt("CurrentLevel", *o.level);
    if (o.verbose) engine.addSystem(std::make_unique<RunTracer>(out));
    engine.loadScene(first);
    return runEngine(o, engine, program ? &*program : nullptr, out, err);
}

}  // namespace snoozle
