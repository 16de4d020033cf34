#pragma once
#include <cstdint>

namespace snoozle {

class Engine;

/// Game time as the frame sees it. The engine advances it; code anywhere reads it.
class Time {
public:
    /// The fixed physics step in seconds; a constant, not scaled.
    static constexpr float kFixedDeltaTime = 0.02f;
    /// Longest unscaled frame time the loop accepts; longer frames are clamped.
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    /// Scaled frame time (the fixed step inside physics-step callbacks).
    static float deltaTime();
    /// Unscaled (clamped) frame time.
    static float unscaledDeltaTime();
    /// The fixed physics step.
    static constexpr float fixedDeltaTime() { return kFixedDeltaTime; }
    /// The global time scale.
    static float timeScale();
    /// Sets the global time scale (negative values read as 0); it survives scene loads.
    static void setTimeScale(float scale);
    /// Scaled seconds since the game started.
    static double time();
    /// Unscaled seconds since the game started.
    static double unscaledTime();
    /// Real seconds since start-up; process-relative, ignores the time scale.
    static double realtimeSinceStartup();
    /// Frames begun since start-up.
    static uint64_t frameCount();
    /// Physics steps run since start-up.
    static uint64_t physicsStepCount();
    /// Whether a physics step is running now.
    static bool inPhysicsStep();

private:
    friend class Engine;
    static void reset();
    static void beginFrame(double unscaledDt, double realNow);
    static void setInPhysicsStep(bool on);
    static void countPhysicsStep();
};

}  // namespace snoozle
