#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/gl/FrameRenderer.hpp"
#include "platform/gl/OffscreenContext.hpp"
#include "platform/gl/RenderTarget.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/scene/AssetsFolder.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace snoozle {
namespace {

namespace fs = std::filesystem;

/// The rig demo (assets/rig-demo.json): three characters of skinned part models with their
/// faces, markers and floor, run for a second so that the sleeper has fallen and settled.
class RigDemo {
  public:
    RigDemo() {
        Log::setEnabled(false);
        const fs::path assets = assetsFolder();
        RenderAssets::current().setRoot(assets);
        engine.setSceneSource(std::make_unique<FileSceneSource>(assets / "rig-demo.json"));
        engine.loadScene(0);
        for (int i = 0; i < 60; ++i)
            engine.frame(1.0 / 60);
        Log::setEnabled(true);
        error = engine.lastLoadError();
    }
    Engine engine;
    std::string error;  ///< why the demo did not load, or ""
};

// A whole frame drawn offscreen at the phone's 540 x 960 and waited for: shadow map,
// surfaces, outlines, effects, world and screen UI, the multisampled picture resolved.
// Real time gives the frames a second; the CPU column is the calling thread's share (our
// code and the driver's front end; llvmpipe rasterises on its own threads). Arg: samples.
void BM_RenderRigDemo540x960(benchmark::State& state) {
    std::string error;
    auto context = OffscreenContext::create(error);
    if (!context) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    RigDemo demo;
    if (!demo.error.empty()) {
        state.SkipWithError(("the rig demo does not load: " + demo.error).c_str());
        return;
    }
    const fs::path assets = assetsFolder();
    FrameRenderer renderer(assets / "shaders", assets);
    RenderTarget target(540, 960, int(state.range(0)));
    for (auto _ : state) {
        target.bind();
        renderer.draw(demo.engine.scene(), 540, 960);
        target.resolve();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = renderer.drawCalls();
    state.SetLabel(context->description());
}
BENCHMARK(BM_RenderRigDemo540x960)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame's CPU work outside GL: walking the scene into the draw list (each skinned mesh's
// bone palette) and building the UI's draw list. No GL context is needed.
void BM_RenderCpuOutsideGl(benchmark::State& state) {
    RigDemo demo;
    if (!demo.error.empty()) {
        state.SkipWithError(("the rig demo does not load: " + demo.error).c_str());
        return;
    }
    DrawListBuilder builder;
    DrawList list;
    UiDrawList ui;
    for (auto _ : state) {
        builder.build(demo.engine.scene(), list);
        ui.build(demo.engine.scene());
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = double(list.items.size() + ui.items().size());
}
BENCHMARK(BM_RenderCpuOutsideGl)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snoozle
