// Scene load cost: a generated scene of 2,000 objects and 5,000 components (with references
// between objects), read from JSON text, and loaded by build index through the engine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace snoozle {
namespace {

// Its fields are a number, a vector, a string and a reference to another object, so the load
// handles four kinds of value. The names given in describe() must match the keys that object()
// writes.
class BenchMover : public Component {
    SNOOZLE_COMPONENT(BenchMover, Component)
  public:
    float speed = 0;
    Vec3 direction{0};
    std::string label;
    Ref<Transform> follow;
    static void describe(TypeBuilder<BenchMover>& b) {
        b.field("speed", &BenchMover::speed)
            .field("direction", &BenchMover::direction)
            .field("label", &BenchMover::label)
            .field("follow", &BenchMover::follow);
    }
};
SNOOZLE_REGISTER(BenchMover);

class BenchMarker : public Component {
    SNOOZLE_COMPONENT(BenchMarker, Component)
  public:
    int index = 0;
    bool lit = false;
    static void describe(TypeBuilder<BenchMarker>& b) {
        b.field("index", &BenchMarker::index).field("lit", &BenchMarker::lit);
    }
};
SNOOZLE_REGISTER(BenchMarker);

constexpr int kRoots = 200;
constexpr int kChildrenPerRoot = 9;  // 200 * (1 + 9) = 2,000 objects

// Two components on every object and a third on every other one: 5,000 components.
nlohmann::json object(int root, int child) {
    // A root passes -1 as its child, so root 0 gets -1, root 1 gets 9 and its first child 10: the
    // numbers run from -1 to 1998 without a gap or repeat. Half of them are even, which gives the
    // 1,000 extra components.
    const int n = root * (kChildrenPerRoot + 1) + child;
    const std::string name =
        child < 0 ? "Root" + std::to_string(root) : "Child" + std::to_string(child);
    nlohmann::json components = nlohmann::json::array();
    // Only root names are unique, since each root has its own Child0 to Child8, so follow names a
    // root; the last one wraps round to Root0.
    components.push_back({{"type", "BenchMover"},
                          {"speed", 1.5 * n},
                          {"direction", {0, 1, 0}},
                          {"label", name},
                          {"follow", "Root" + std::to_string((root + 1) % kRoots)}});
    components.push_back({{"type", "BenchMarker"}, {"index", n}, {"lit", n % 3 == 0}});
    if (n % 2 == 0) components.push_back({{"type", "BenchMarker"}, {"index", -n}});
    return {{"name", name},
            {"transform", {{"position", {n, 0, 0}}, {"rotation", {0, n % 360, 0}}}},
            {"components", components}};
}

std::string sceneText() {
    nlohmann::json objects = nlohmann::json::array();
    for (int r = 0; r < kRoots; ++r) {
        nlohmann::json root = object(r, -1);
        // Children one below another, so the hierarchy is ten levels deep.
        nlohmann::json* parent = &root;
        // The pointer walks down into the tree being built. It stays valid because each array is
        // complete before its element's address is taken, and root is moved away only after the
        // loop.
        for (int c = 0; c < kChildrenPerRoot; ++c) {
            (*parent)["children"] = nlohmann::json::array({object(r, c)});
            parent = &(*parent)["children"][0];
        }
        objects.push_back(std::move(root));
    }
    return nlohmann::json{{"objects", objects}}.dump();
}

// The share of the load that is JSON parsing alone.
void BM_SceneParseOnly(benchmark::State& state) {
    const std::string text = sceneText();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_SceneParseOnly)->Unit(benchmark::kMillisecond);

void BM_SceneParseAndBuild(benchmark::State& state) {
    const std::string text = sceneText();
    for (auto _ : state) {
        // A fresh scene for each pass keeps objects from piling up; its destruction falls inside
        // the timed loop too.
        Scene scene;
        SceneLoader loader(".");
        if (!loader.loadText(scene, text, "bench.json")) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(scene.objectCount());
    }
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB of JSON");
}
BENCHMARK(BM_SceneParseAndBuild)->Unit(benchmark::kMillisecond);

// The whole load as the game sees it: file read, build, create and enable, and start.
void BM_SceneLoadByIndex(benchmark::State& state) {
    const auto folder = std::filesystem::current_path() / "scene-load-bench";
    std::filesystem::create_directories(folder / "scenes");
    // Each temporary stream closes at the end of its statement, so both files are complete before
    // the engine reads them.
    std::ofstream(folder / "build.json") << R"({"scenes": ["scenes/Big.json"]})";
    std::ofstream(folder / "scenes" / "Big.json") << sceneText();
    {
        // The inner scope destroys the engine and its scene source before the folder is removed.
        Engine engine;
        engine.setSceneSource(std::make_unique<FileSceneSource>(folder));
        for (auto _ : state) {
            engine.loadScene(0);
            engine.frame(1.0 / 60);
            // Without this check a failed load could pass for a quick one; the full scene has 200
            // * 10 = 2,000 objects.
            if (engine.scene().objectCount() != kRoots * (kChildrenPerRoot + 1))
                state.SkipWithError(engine.lastLoadError().c_str());
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SceneLoadByIndex)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace snoozle
