/*
 * Times the UI on a generated canvas, first the draw list on its own and then a whole engine
 * frame. Both benchmarks load the tree and run one frame before the loop starts, so the work of
 * that first frame is not in the figures.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UISystem.hpp"

namespace snoozle {
namespace {

// A game-canvas-sized tree: groups of `fanout` children, three levels deep under the canvas,
// each leaf an image with a text label (about as many nodes as the game canvas at fanout 6).
void buildCanvas(Scene& s, int fanout) {
    // Each level multiplies by fanout: 6 gives 6 + 36 + 216 = 258 nodes and 216 labels under the
    // leaves; 3 gives 39 nodes and 27 labels.
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    std::vector<GameObject*> level{&canvas};
    for (int depth = 0; depth < 3; ++depth) {
        // Collected apart, because adding to level while looping over it could invalidate its
        // iterators. After the last pass level holds just the leaves.
        std::vector<GameObject*> next;
        for (GameObject* parent : level) {
            for (int i = 0; i < fanout; ++i) {
                GameObject& go = s.createObject("Node", &parent->transform());
                go.addComponent<RectTransform>().set({0, 0}, {1, 1}, {0.5f, 0.5f},
                                                     {float(i * 3), 0}, {-10, -10});
                next.push_back(&go);
            }
        }
        level = next;
    }
    for (GameObject* leaf : level) {
        leaf->addComponent<Image>();
        leaf->addComponent<Button>();
        GameObject& label = s.createObject("Label", &leaf->transform());
        label.addComponent<RectTransform>();
        label.addComponent<Text>().setText("Label");
    }
}

void BM_UiLayoutAndDrawList(benchmark::State& state) {
    Log::setEnabled(false);
    Engine engine;
    const int fanout = static_cast<int>(state.range(0));
    engine.loadScene([fanout](Scene& s) { buildCanvas(s, fanout); });
    engine.runFrames(1);
    UISystem& ui = *UISystem::current();
    size_t items = 0;
    for (auto _ : state)
        items = ui.drawList().size();
    // items holds the size from the last pass, so the throughput below counts draw-list items, not
    // UI nodes.
    state.counters["items"] = static_cast<double>(items);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items));
    Log::setEnabled(true);
}
BENCHMARK(BM_UiLayoutAndDrawList)->Arg(3)->Arg(6);

void BM_UiFrameWithCanvas(benchmark::State& state) {
    Log::setEnabled(false);
    Engine engine;
    engine.loadScene([](Scene& s) { buildCanvas(s, 6); });
    engine.runFrames(1);
    for (auto _ : state)
        engine.frame(1.0 / 60);
    Log::setEnabled(true);
}
BENCHMARK(BM_UiFrameWithCanvas);

}  // namespace
}  // namespace snoozle
