#include <benchmark/benchmark.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {
namespace {

// The cheapest useful behaviour: one frame callback that touches its own state.
class Ticker : public Component {
    SNOOZLE_COMPONENT(Ticker, Component)
  public:
    int ticks = 0;
    void onFrame() override { ++ticks; }
};

// A component with no repeating callbacks, which the loop should skip for free.
class Inert : public Component {
    SNOOZLE_COMPONENT(Inert, Component)
};

template <class C>
void frameWithObjects(benchmark::State& state) {
    Log::setEnabled(false);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    engine.loadScene([count](Scene& s) {
        for (int i = 0; i < count; ++i)
            s.createObject("Object").addComponent<C>();
    });
    engine.runFrames(2);
    for (auto _ : state)
        engine.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
    Log::setEnabled(true);
}

void BM_FrameWithTickers(benchmark::State& state) {
    frameWithObjects<Ticker>(state);
}
void BM_FrameWithInertObjects(benchmark::State& state) {
    frameWithObjects<Inert>(state);
}
BENCHMARK(BM_FrameWithTickers)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FrameWithInertObjects)->Arg(1000);

}  // namespace
}  // namespace snoozle
