// The game's own character (16 muscle bodies, joints, pins and muscles) in the first level at
// rest after the hand-over, stepped by the engine against the same bodies, joints and pairs in
// a plain Bullet world that takes the engine's state before every step (bench/BareWorld.hpp).
// Also counts the heap allocations of the engine's physics and contacts in a steady step.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.hpp"
#include "BareWorld.hpp"
#include "BenchLevel.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/rig/PhysicsPuppet.hpp"

namespace snoozle {
namespace {

constexpr float kStep = Time::kFixedDeltaTime;
constexpr int kLevelScene = 2;

using Clock = std::chrono::steady_clock;
double micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// One engine step as the frame runs it: bodies take their transforms, muscles and pins
// drive, Bullet steps, poses flow back, contacts are delivered. The copy takes the state
// Bullet is about to step from, outside the timed parts.
void BM_PuppetFrame(benchmark::State& state) {
    BenchLevel level(kLevelScene, "snoozle-puppet-bench");
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    level.run->frames(120);  // at rest
    PhysicsWorld& world = PhysicsSystem::get().world();
    std::vector<PhysicsPuppet*> puppets = level.engine.scene().findAll<PhysicsPuppet>();
    BareWorld bare(world);
    double ours = 0, plain = 0;
    uint64_t allocations = 0;
    int oursPoints = 0, barePoints = 0;
    long steps = 0;
    for (auto _ : state) {
        const bench::AllocationWindow counted;
        const auto t0 = Clock::now();
        world.beforeStep(kStep);
        for (PhysicsPuppet* p : puppets)
            p->updateMuscles(kStep);
        const auto t1 = Clock::now();
        bare.copyState();
        const auto t2 = Clock::now();
        world.step(kStep);
        const auto t3 = Clock::now();
        allocations += counted.allocationsSince();
        bare.step(kStep);
        const auto t4 = Clock::now();
        ours += micros(t0, t1) + micros(t2, t3);
        plain += micros(t3, t4);
        oursPoints = BareWorld::awakePoints(*world.dynamics().getDispatcher());
        barePoints = bare.awakePoints();
        ++steps;
    }
    const double n = double(steps);
    state.counters["engine_step_us"] = ours / n;
    state.counters["bare_bullet_step_us"] = plain / n;
    state.counters["ratio"] = ours / plain;
    state.counters["allocs_per_step"] = double(allocations) / n;
    state.counters["bodies"] = bare.bodyCount();
    state.counters["engine_awake_points"] = oursPoints;
    state.counters["bare_awake_points"] = barePoints;
}
// Steps alone leave the animation still, so a long run drifts away from the level at rest
// (after some thousand steps the sleeper's bodies settle onto the level): a fixed number of
// steps per freshly loaded level, repeated.
BENCHMARK(BM_PuppetFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500)
    ->Repetitions(8)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace snoozle
