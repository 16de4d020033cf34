/*
 * Holds one process-wide clock that the static accessors read. beginFrame advances it by a frame,
 * and setInPhysicsStep switches which delta deltaTime reports.
 */
#include "platform/core/Time.hpp"

#include <algorithm>

namespace snoozle {
namespace {
struct Clock {
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    double time = 0;
    double unscaledTime = 0;
    double real = 0;
    uint64_t frames = 0;
    uint64_t steps = 0;
    bool inStep = false;
};
Clock gClock;
}  // namespace

float Time::deltaTime() { return gClock.inStep ? kFixedDeltaTime : gClock.delta; }
float Time::unscaledDeltaTime() { return gClock.unscaledDelta; }
float Time::timeScale() { return gClock.scale; }
void Time::setTimeScale(float scale) { gClock.scale = std::max(0.0f, scale); }
double Time::time() { return gClock.time; }
double Time::unscaledTime() { return gClock.unscaledTime; }
double Time::realtimeSinceStartup() { return gClock.real; }
uint64_t Time::frameCount() { return gClock.frames; }
uint64_t Time::physicsStepCount() { return gClock.steps; }
bool Time::inPhysicsStep() { return gClock.inStep; }

// Puts the time scale back to 1 as well as clearing the totals and counters.
void Time::reset() { gClock = Clock{}; }

void Time::beginFrame(double unscaledDt, double realNow) {
    // Clamping comes before scaling: a 2 s stall counts as 1/3 s, and at scale 0.5 adds about
    // 0.167 s to time(). A negative input counts as 0, so the totals never run backwards.
    float dt = static_cast<float>(std::clamp(unscaledDt, 0.0, double(kMaxFrameTime)));
    gClock.unscaledDelta = dt;
    gClock.delta = dt * gClock.scale;
    gClock.time += double(dt) * gClock.scale;
    gClock.unscaledTime += dt;
    gClock.real = realNow;
    ++gClock.frames;
}

void Time::setInPhysicsStep(bool on) { gClock.inStep = on; }
void Time::countPhysicsStep() { ++gClock.steps; }

}  // namespace snoozle
