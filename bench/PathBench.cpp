#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/paths/BezierCurve.hpp"
#include "platform/paths/BezierPath.hpp"

namespace snoozle {
namespace {

// Anchors winding forward 2 m apart with changing height and depth, like a long level path.
std::vector<Vec3> windingAnchors(int count) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const float f = float(i);
        points.emplace_back(f * 2.0f, std::sin(f) * 1.5f, std::cos(f * 0.7f) * 2.0f);
    }
    return points;
}

// A scene with one auto-smoothed path object, moved and turned so that every query pays for the
// transform as it does in the game.
class PathScene {
  public:
    explicit PathScene(int anchors) {
        engine_.loadScene([anchors](Scene& s) {
            GameObject& object = s.createObject("Path");
            BezierPath& path = object.addComponent<BezierPath>();
            path.setAnchors(windingAnchors(anchors));
            path.setAutoSmooth(true);
            object.transform().setPositionAndRotation(Vec3(-20, 1, 3), math::euler(85, 10, 0));
        });
        engine_.frame(1.0 / 60);
        path_ = engine_.scene().findObject("Path")->getComponent<BezierPath>();
    }
    BezierPath& path() { return *path_; }

  private:
    Engine engine_;
    BezierPath* path_ = nullptr;
};

// Points scattered around the path as limbs and finger targets produce them; a wide spread
// makes the search look at more of the path.
std::vector<Vec3> queriesAround(const BezierPath& path, float spread, int count) {
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> along(0.0f, path.length());
    std::uniform_real_distribution<float> off(-spread, spread);
    std::vector<Vec3> queries(static_cast<std::size_t>(count));
    for (Vec3& q : queries)
        q = path.pointAtDistance(along(rng)) + Vec3(off(rng), off(rng), off(rng));
    return queries;
}

// One iteration is 1,000 closest-distance queries on a 200-anchor path.
void BM_PathClosest1000On200Anchors(benchmark::State& state) {
    PathScene scene(200);
    const BezierPath& path = scene.path();
    const std::vector<Vec3> queries = queriesAround(path, float(state.range(0)), 1000);
    for (auto _ : state) {
        float sum = 0;
        for (const Vec3& q : queries)
            sum += path.closestDistance(q);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["vertices"] = double(path.vertexPath().vertexCount());
    state.counters["queries/s"] =
        benchmark::Counter(double(state.iterations()) * 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PathClosest1000On200Anchors)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// One query per iteration, with distances on both sides of the path as the game uses them.
void BM_PathPointAtDistance(benchmark::State& state) {
    PathScene scene(int(state.range(0)));
    const BezierPath& path = scene.path();
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> d(-path.length(), path.length());
    std::vector<float> queries(1024);
    for (float& q : queries)
        q = d(rng);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.pointAtDistance(queries[i++ & 1023]));
    }
}
BENCHMARK(BM_PathPointAtDistance)->Arg(10)->Arg(200);

// Rebuilding the sampling after an anchor edit, for a 200-anchor path.
void BM_PathRebuild200Anchors(benchmark::State& state) {
    PathScene scene(200);
    BezierPath& path = scene.path();
    for (auto _ : state) {
        path.refresh();
        benchmark::DoNotOptimize(path.length());
    }
}
BENCHMARK(BM_PathRebuild200Anchors)->Unit(benchmark::kMillisecond);

// The exact curve underneath, for comparison: closest point by curve refinement.
void BM_CurveClosestDistance(benchmark::State& state) {
    const BezierCurve curve = BezierCurve::fromPoints(windingAnchors(10), false);
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> along(0.0f, curve.length());
    std::uniform_real_distribution<float> off(-1.0f, 1.0f);
    std::vector<Vec3> queries(1024);
    for (Vec3& q : queries)
        q = curve.pointAtDistance(along(rng)) + Vec3(off(rng), off(rng), off(rng));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.closestDistance(queries[i++ & 1023]));
    }
}
BENCHMARK(BM_CurveClosestDistance);

}  // namespace
}  // namespace snoozle
