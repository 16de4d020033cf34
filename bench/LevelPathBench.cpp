// Whole-frame cost of the first level (build index 2 of assets/build.json) while the character
// is pulled along its path from the start to the finish, as the level scripts of the tests
// drive it: each frame the hips are held with a strong forward pull and the character's own
// path movement reads it; the finger lets go of a prop that holds the character back, and
// grabs the hand a heavy one keeps. Beside
// it, the cost of a frame with the character at rest (docs/benchmarks.md).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "AllocationCounter.hpp"
#include "BenchLevel.hpp"
#include "character/IK_Target.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "interaction/SnoozleInteraction.hpp"
#include "platform/core/Scene.hpp"
#include "platform/rig/FullBodyIK.hpp"

namespace snoozle {
namespace {

constexpr int kLevelScene = 2;
// The pull the level scripts use: well past the strong-pull bound, so the character is
// dragged forward at its full pulled speed.
constexpr float kPull = -0.8f;
// A generous cap on the walk to the finish.
constexpr int kMaxPathFrames = 60 * 60;
// How long a stall lasts before the finger lets go (once per place), and how long it stays up.
constexpr int kStallFrames = 60;
constexpr int kLetGoFrames = 30;

/// The first level, loaded as the game loads it, run headless up to the frame the finger gets
/// control (after any opening cinematic).
class Level1Run : public BenchLevel {
  public:
    Level1Run() : BenchLevel(kLevelScene, "snoozle-level-path-bench") {}

    /// One frame with the hips held and pulled forward; what the finger held before is
    /// restored after it, as the level scripts' pull does.
    void pullFrame() {
        const bool held = controller->_hasDetected;
        const EffectorRef grip = controller->_ikEffector;
        controller->_hasDetected = true;
        // With no limb grabbed the body's effector stands in as the grip, whose weight the
        // props along the path set as they take a hand.
        if (!grip && controller->ikController)
            controller->_ikEffector = controller->ikController->ref(EffectorId::Body);
        character->pullDistance = kPull;
        character->inputTarget = character->characterHips;
        // The finger target sits the pull ahead of the character's place on its path, at hip
        // height, where a finger dragging the hips would hold it: a prop that gives the grip
        // full weight then draws the body along with the character, not back to a fixed point.
        if (controller->ikTargetObject) {
            const float hip =
                character->characterHips ? character->characterHips->localPosition().y : 0.5f;
            controller->ikTargetObject->setPosition(character->transform().position() +
                                                    Vec3(kPull, hip, 0));
        }
        run->frame();
        controller->_hasDetected = held;
        controller->_ikEffector = grip;
    }
    /// Pulls until the finish ends the level, or until the cap; returns the frames run. When
    /// a prop holds the character back for a second the finger lets go for half a second, as
    /// a player does to release a grabbed prop, then pulls again; only once at each place, so
    /// a prop that plays its own sequence (a pick-up) is waited for.
    int walkToTheFinish() {
        int frames = 0, stalled = 0;
        float best = distance(), releasedAt = 1;
        while (!ended() && frames < kMaxPathFrames) {
            pullFrame();
            ++frames;
            stalled = distance() < best - 1e-4f ? 0 : stalled + 1;
            best = std::min(best, distance());
            if (stalled < kStallFrames || std::abs(best - releasedAt) < 0.05f) continue;
            for (int i = 0; i < kLetGoFrames && !ended(); ++i, ++frames)
                run->frame();
            if (grabHoldingHand()) ++frames, ++heavyGrabs;
            releasedAt = best;
            stalled = 0;
            ++letGos;
        }
        return frames;
    }

    /// A heavy obstacle keeps its hand after a let-go: the finger grabs that hand for a frame,
    /// as a player does, and lets go. Returns whether it did.
    bool grabHoldingHand() {
        const SnoozleInteraction* holding = controller->snoozleInteraction.get();
        if (!holding || !holding->isHeavyObstacle || !character->isInteract) return false;
        const EffectedParts part = holding->effector == EffectorId::RightHand
                                       ? EffectedParts::RightHand
                                       : EffectedParts::LeftHand;
        for (IK_Target* handle : engine.scene().findAll<IK_Target>()) {
            if (handle->effectedPart != part || handle->playerController.get() != controller)
                continue;
            controller->grab(*handle);
            run->frame();
            controller->ResetIKEffector();
            controller->ikTarget = {};
            controller->_ikEffector = {};
            return true;
        }
        return false;
    }
    /// Whether the finish has ended the level: it stops the character and the touch control.
    bool ended() const { return !character->_followPath || !controller->canHold; }
    /// The character's path distance (0 at the path's end, negative before it).
    float distance() const { return character->_distanceTravelled; }

    int letGos = 0;      ///< times the finger let go of a prop on the way
    int heavyGrabs = 0;  ///< times it grabbed the hand a heavy obstacle kept
};

// One iteration is the whole walk from the start to the finish; loading and the wait for
// control are not timed. per_frame is the mean frame time of the walk.
void BM_Level1PulledToTheFinish(benchmark::State& state) {
    double frames = 0, endDistance = 0, letGos = 0, heavyGrabs = 0, opening = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level1Run>();
        if (!level->error.empty()) {
            state.SkipWithError(level->error.c_str());
            return;
        }
        state.ResumeTiming();
        const int n = level->walkToTheFinish();
        state.PauseTiming();
        if (!level->ended()) {
            const std::string why =
                "the pulled character does not reach the finish: stuck at d = " +
                std::to_string(level->distance());
            state.SkipWithError(why.c_str());
            return;
        }
        frames += n;
        endDistance = level->distance();
        letGos += level->letGos;
        heavyGrabs += level->heavyGrabs;
        opening += level->openingFrames;
        level.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["end_d"] = endDistance;
    state.counters["let_gos"] = benchmark::Counter(letGos, benchmark::Counter::kAvgIterations);
    state.counters["heavy_grabs"] =
        benchmark::Counter(heavyGrabs, benchmark::Counter::kAvgIterations);
    state.counters["opening"] = benchmark::Counter(opening, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Level1PulledToTheFinish)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int kWarmUpFrames = 120;

// One frame of the level at its start with nothing held: the character stands on its path.
void BM_Level1FrameAtRest(benchmark::State& state) {
    Level1Run level;
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    // Two seconds first, so that buffers which grow once have grown and the count is a
    // steady-state frame's.
    level.run->frames(kWarmUpFrames);
    const bench::AllocationWindow allocations;
    for (auto _ : state)
        level.run->frame();
    bench::reportAllocations(state, allocations);
    if (level.ended()) state.SkipWithError("the level ended at rest");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Level1FrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snoozle
