/*
 * Runs the game loop: frame and frameRealTime differ only in where their time comes from, and both
 * go through runFramePhases. A scene request is merely stored, and the swap happens at the top of
 * the next frame, before the clock and input move on. Physics then catches up in fixed steps,
 * followed by logic, tweens, animators, rigs and rendering. The systems share the current scene
 * and are told when it goes and when its successor arrives.
 */
#include "platform/core/Engine.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SystemRegistry.hpp"
#include "platform/core/Time.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace snoozle {
namespace {
Engine* gEngine = nullptr;
using Clock = std::chrono::steady_clock;
// Process start as the engine sees it: the first time any engine was made.
Clock::time_point processStart() {
    static const Clock::time_point t = Clock::now();
    return t;
}
double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}
}  // namespace

Engine::Engine() : scene_(std::make_unique<Scene>()), store_(KeyValueStore::inMemory()) {
    // Thrown before gEngine is touched, and the destructor does not run for a half-built object,
    // so the engine that already exists stays current.
    if (gEngine) throw std::logic_error("only one Engine may exist at a time");
    // Set before the systems are made and the scene wakes, so their code can already call
    // Engine::current().
    gEngine = this;
    processStart();
    Time::reset();
    for (const auto& entry : SystemRegistry::sorted()) systems_.push_back(entry.make());
    for (auto& s : systems_) s->onSceneActivated(*scene_);
    scene_->awakeAll();
}

Engine::~Engine() {
    // The scene unloads while the systems, the store and gEngine still exist, so its last
    // callbacks can use them; gEngine is cleared last for the same reason.
    scene_->unload();
    for (auto& s : systems_) s->onSceneUnloaded(*scene_);
    scene_.reset();
    systems_.clear();
    gEngine = nullptr;
}

Engine& Engine::current() {
    if (!gEngine) throw NullReferenceError("no engine is running");
    return *gEngine;
}

bool Engine::exists() { return gEngine != nullptr; }

void Engine::setSceneSource(std::unique_ptr<SceneSource> source) { source_ = std::move(source); }

int Engine::sceneCount() const { return source_ ? source_->sceneCount() : 0; }

// A second request before the next frame replaces the first one.
void Engine::loadScene(int buildIndex) { pending_ = PendingLoad{buildIndex, nullptr, {}}; }

void Engine::loadScene(std::function<void(Scene&)> builder, std::string name) {
    pending_ = PendingLoad{-1, std::move(builder), std::move(name)};
}

void Engine::setStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

void Engine::applyPendingLoad() {
    if (!pending_) return;
    PendingLoad load = std::move(*pending_);
    // Emptied before the build, so a load requested while building is kept for the next frame
    // instead of being wiped.
    pending_.reset();
    std::unique_ptr<Scene> next;
    std::string error;
    if (load.builder) {
        next = std::make_unique<Scene>(-1, load.name);
        load.builder(*next);
    } else if (!source_) {
        error = "no scene source is set";
    } else {
        next = source_->build(load.buildIndex, error);
    }
    if (!next) {
        // A scene that cannot be built leaves the running one in place.
        lastLoadError_ = "Scene " + std::to_string(load.buildIndex) + " failed to load: " + error;
        Log::write(lastLoadError_);
        return;
    }
    lastLoadError_.clear();
    // A scene change is a natural point to try again saves that failed (a lock since let go).
    store_->flush();
    scene_->unload();
    for (auto& s : systems_) s->onSceneUnloaded(*scene_);
    scene_ = std::move(next);
    // Time left over from the old scene must not cause physics steps in the new one.
    physicsBacklog_ = 0;
    for (auto& s : systems_) s->onSceneActivated(*scene_);
    scene_->awakeAll();
}

void Engine::physicsPhase() {
    auto t0 = Clock::now();
    physicsBacklog_ += Time::deltaTime();
    int steps = 0;
    // Tolerates rounding in the summed frame times, so a backlog a hair short of a full step still
    // runs that step now instead of one frame late.
    constexpr double kSlack = 1e-7;
    while (physicsBacklog_ + kSlack >= Time::kFixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
        physicsBacklog_ -= Time::kFixedDeltaTime;
        ++steps;
        Time::setInPhysicsStep(true);
        scene_->runPhysicsStep();
        for (auto& s : systems_) s->beforeSimulate(*scene_);
        for (auto& s : systems_) s->simulate(*scene_, Time::kFixedDeltaTime);
        Time::countPhysicsStep();
        Time::setInPhysicsStep(false);
        scene_->routines().resumePhysicsStep();
    }
    // Too far behind (a long frame at a high time scale): forget the backlog, don't spiral.
    if (physicsBacklog_ >= Time::kFixedDeltaTime) physicsBacklog_ = 0;
    // A step taken thanks to kSlack can leave the backlog slightly below zero.
    if (physicsBacklog_ < 0) physicsBacklog_ = 0;
    stats_.physicsSteps = steps;
    stats_.physicsMs = msSince(t0);
}

void Engine::runFramePhases(double unscaledDt, double realNow) {
    auto t0 = Clock::now();
    applyPendingLoad();
    Time::beginFrame(unscaledDt, realNow);
    for (auto& s : systems_) s->sampleInput();
    // Time spent on loading and input is held here and added to logicMs later, which keeps physics
    // out of that figure.
    double before = msSince(t0);
    physicsPhase();
    auto t1 = Clock::now();
    // This reference holds for the rest of the frame, since a load requested by a callback waits
    // for the next applyPendingLoad.
    Scene& sc = *scene_;
    sc.runStarts();
    sc.runFrame();
    sc.routines().resumeFramePhase();
    sc.routines().fireInvokes();
    for (auto& s : systems_) s->updateTweens(sc);
    for (auto& s : systems_) s->updateAnimators(sc);
    sc.runAfterFrame();
    stats_.logicMs = before + msSince(t1);
    auto t2 = Clock::now();
    for (auto& s : systems_) s->solve(sc);
    stats_.rigMs = msSince(t2);
    auto t3 = Clock::now();
    if (rendering_)
        for (auto& s : systems_) s->render(sc);
    stats_.renderMs = msSince(t3);
    sc.routines().resumeEndOfFrame();
    sc.flushDestroyed();
}

void Engine::frame(double unscaledDt) {
    realTimeMode_ = false;
    // A negative frame time must not turn the simulated clock back.
    simulatedReal_ += std::max(0.0, unscaledDt);
    runFramePhases(unscaledDt, simulatedReal_);
}

void Engine::frameRealTime() {
    auto now = Clock::now();
    // The first call has no earlier frame to measure from, so it assumes a sixtieth of a second.
    double dt = lastFrame_ == Clock::time_point{}
                    ? 1.0 / 60.0
                    : std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    realTimeMode_ = true;
    runFramePhases(dt, std::chrono::duration<double>(now - processStart()).count());
}

void Engine::runFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

}  // namespace snoozle
