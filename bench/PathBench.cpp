#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/paths/BezierCurve.hpp"

namespace snoozle {
namespace {

// A level-like path: ten anchors winding forward over about 20 m with smooth handles.
BezierCurve levelPath() {
    std::vector<Vec3> points;
    for (int i = 0; i < 10; ++i) {
        const float f = float(i);
        points.emplace_back(f * 2.0f, std::sin(f) * 1.5f, std::cos(f * 0.7f) * 2.0f);
    }
    return BezierCurve::fromPoints(points, false);
}

void BM_PointAtDistance(benchmark::State& state) {
    const BezierCurve path = levelPath();
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> d(-path.length(), 0.0f);
    std::vector<float> queries(1024);
    for (float& q : queries)
        q = d(rng);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.pointAtDistance(queries[i++ & 1023]));
    }
}
BENCHMARK(BM_PointAtDistance);

// Queries around the path as the character's limbs and the finger target produce them, plus
// far points that make the coarse search consider more slices.
void BM_ClosestDistance(benchmark::State& state) {
    const BezierCurve path = levelPath();
    const float spread = float(state.range(0));
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> along(0.0f, path.length());
    std::uniform_real_distribution<float> off(-spread, spread);
    std::vector<Vec3> queries(1024);
    for (Vec3& q : queries)
        q = path.pointAtDistance(along(rng)) + Vec3(off(rng), off(rng), off(rng));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.closestDistance(queries[i++ & 1023]));
    }
}
BENCHMARK(BM_ClosestDistance)->Arg(1)->Arg(10);

}  // namespace
}  // namespace snoozle
