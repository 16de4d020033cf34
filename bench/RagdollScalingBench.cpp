// Cost of active ragdolls in a level: the first level after the hand-over with its character
// and 0, 3 or 7 more copies of the character's model (rig, animator, IK and an alive puppet
// of 16 bodies each) standing beside it, as whole headless frames. Also counts the heap
// allocations of a frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "BenchLevel.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/rig/PhysicsPuppet.hpp"

namespace snoozle {
namespace {

constexpr int kLevelScene = 2;
constexpr float kSpacing = 1.0f;  // metres between the copies, behind the character

// Copies the character's model (child 0) beside it; each copy's puppet ignores its own
// handles, as the character's does.
void addRagdolls(Scene& scene, SnoozleCharacter& character, int count) {
    GameObject& model = character.transform().child(0).gameObject();
    auto* puppet = model.getComponentInChildren<PhysicsPuppet>(true);
    const Ref<Transform> owner = puppet->ignoreCollidersOf;
    puppet->ignoreCollidersOf = {};  // the copies must not bind to the character's colliders
    for (int i = 1; i <= count; ++i) {
        const Vec3 at = model.transform().position() + Vec3(0, 0, kSpacing * float(i));
        GameObject& copy = scene.instantiate(model, at, model.transform().rotation());
        auto* p = copy.getComponentInChildren<PhysicsPuppet>(true);
        p->ignoreCollidersOf = Ref<Transform>(copy.transform());
        p->rebind();
    }
    puppet->ignoreCollidersOf = owner;
}

void BM_LevelRagdolls(benchmark::State& state) {
    BenchLevel level(kLevelScene, "snoozle-ragdoll-bench");
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    addRagdolls(level.engine.scene(), *level.character, int(state.range(0)) - 1);
    level.run->frames(120);  // every puppet settled on its pose
    const bench::AllocationWindow counted;
    for (auto _ : state)
        level.run->frame();
    state.counters["allocs_per_frame"] =
        double(counted.allocationsSince()) / double(state.iterations());
    state.counters["puppets"] = double(level.engine.scene().findAll<PhysicsPuppet>().size());
}
// Ten seconds of play per freshly loaded level, repeated, so every run measures the same frames.
BENCHMARK(BM_LevelRagdolls)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(4)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace snoozle
