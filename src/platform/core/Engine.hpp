#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneSource.hpp"

namespace snoozle {

class KeyValueStore;

/// Where the frame's time went, in milliseconds (for the stats overlay and benchmarks).
struct FrameStats {
    double logicMs = 0;
    double physicsMs = 0;
    double rigMs = 0;
    double renderMs = 0;
    int physicsSteps = 0;
};

/// The game loop: owns the current scene, the systems and the store, and runs one frame at a
/// time in the fixed order of docs/engine.md. One engine exists at a time.
class Engine {
public:
    /// At most this many physics steps run in one frame; the rest of the backlog is dropped.
    static constexpr int kMaxPhysicsStepsPerFrame = 8;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; throws NullReferenceError when there is none.
    static Engine& current();
    /// Whether an engine exists.
    static bool exists();

    /// The current scene (an empty one before the first load).
    Scene& scene() { return *scene_; }
    /// Sets where scenes come from.
    void setSceneSource(std::unique_ptr<SceneSource> source);
    /// The scene source, or nullptr.
    SceneSource* sceneSource() { return source_.get(); }
    /// Number of scenes in the build.
    int sceneCount() const;
    /// Asks for a scene by build index; it loads at the start of the next frame.
    void loadScene(int buildIndex);
    /// Asks for a scene made by code (tests, tools); it loads at the start of the next frame.
    void loadScene(std::function<void(Scene&)> builder, std::string name = "code");
    /// Whether a load is waiting for the next frame.
    bool loadPending() const { return pending_.has_value(); }
    /// The error of the last failed load ("" when it worked).
    const std::string& lastLoadError() const { return lastLoadError_; }

    /// Adds a system; systems run in the order they were added.
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    /// The first system of type T, or nullptr.
    template <class T>
    T* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    /// The key-value store (in memory until one is set).
    KeyValueStore& store() { return *store_; }
    /// Replaces the store.
    void setStore(std::unique_ptr<KeyValueStore> store);

    /// Runs one frame with the given unscaled frame time (headless, repeatable).
    void frame(double unscaledDt);
    /// Runs one frame timed by the wall clock.
    void frameRealTime();
    /// Runs n frames of fixed length dt.
    void runFrames(int n, double dt = 1.0 / 60.0);
    /// Whether frames render (false in headless runs).
    void setRendering(bool on) { rendering_ = on; }
    /// Timings of the last frame.
    const FrameStats& stats() const { return stats_; }

private:
    struct PendingLoad {
        int buildIndex = -1;
        std::function<void(Scene&)> builder;
        std::string name;
    };
    void applyPendingLoad();
    void physicsPhase();
    void runFramePhases(double unscaledDt, double realNow);

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneSource> source_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<KeyValueStore> store_;
    std::optional<PendingLoad> pending_;
    std::string lastLoadError_;
    double physicsBacklog_ = 0;
    double simulatedReal_ = 0;
    bool realTimeMode_ = false;
    bool rendering_ = false;
    std::chrono::steady_clock::time_point lastFrame_{};
    FrameStats stats_;
};

}  // namespace snoozle
