// Render-side CPU of a level frame: what the frame renderer does on the CPU before it speaks
// to GL, on the levels of the game's build at the frame the finger gets control. The draw
// list (scene walk, each skinned mesh's bone palette) and the one UI layout of the frame
// (UISystem::frameList) are built as FrameRenderer::draw builds them. No GL context is needed
// (docs/rendering.md).
#include <benchmark/benchmark.h>

#include "BenchLevel.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace snoozle {
namespace {

void BM_LevelRenderCpu(benchmark::State& state) {
    BenchLevel level(int(state.range(0)), "snoozle-level-render-bench");
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    Scene& scene = level.engine.scene();
    DrawListBuilder builder;
    DrawList list;
    UiDrawList ui;
    size_t uiItems = 0;
    for (auto _ : state) {
        builder.build(scene, list);
        ui.build(scene);
        uiItems = ui.items().size();
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = double(list.items.size());
    state.counters["uiItems"] = double(uiItems);
}
// Build indices of levels 1, 2 and 3.
BENCHMARK(BM_LevelRenderCpu)
    ->ArgName("scene")
    ->Arg(2)
    ->Arg(3)
    ->Arg(46)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snoozle
