#include <benchmark/benchmark.h>

#include "AllocCounter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/TweenSystem.hpp"
#include "platform/tween/Tweens.hpp"

namespace snoozle {
namespace {

// count objects, each with an endless yoyo position tween, so the set stays alive.
struct TweenScene {
    explicit TweenScene(int count) {
        engine.loadScene([count](Scene& s) {
            for (int i = 0; i < count; ++i) {
                Transform& t = s.createObject("Mover").transform();
                tween::moveTo(t, Vec3(float(i % 100), 1, float(i / 100)),
                              1.0f + float(i % 7) * 0.1f)
                    .setLoops(-1, LoopType::Yoyo);
            }
        });
        engine.runFrames(3);
        tweens = engine.system<TweenSystem>();
    }
    Engine engine;
    TweenSystem* tweens = nullptr;
};

// The tween step alone, as the frame runs it (Time holds the last frame's 1/60 s).
void BM_TweenStep(benchmark::State& state) {
    Log::setEnabled(false);
    TweenScene scene(static_cast<int>(state.range(0)));
    Scene& s = scene.engine.scene();
    const bench::AllocScope counted;
    for (auto _ : state)
        scene.tweens->updateTweens(s);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(counted.count()) / double(state.iterations()));
    state.counters["live"] = scene.tweens->liveCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Log::setEnabled(true);
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Arg(10000);

// A whole engine frame with the tweens in it, for comparison with the empty-object frame.
void BM_FrameWithTweens(benchmark::State& state) {
    Log::setEnabled(false);
    TweenScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.engine.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Log::setEnabled(true);
}
BENCHMARK(BM_FrameWithTweens)->Arg(10000);

// Making and finishing short tweens in steady state: slots are reused, never regrown.
void BM_TweenCreateAndKill(benchmark::State& state) {
    Log::setEnabled(false);
    TweenScene scene(0);
    Transform& t = scene.engine.scene().createObject("Target").transform();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            tween::moveXTo(t, 1, 0.5f).setEase(Ease::OutBack).kill();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    Log::setEnabled(true);
}
BENCHMARK(BM_TweenCreateAndKill);

}  // namespace
}  // namespace snoozle
