// Whole-frame cost of the first level (build index 2 of assets/build.json) while the sleeper's
// raised hand is held and dragged: physics steps with the puppet, the character's frame, the
// animator, the touch control's limb step and the IK solve, as a headless run plays them. The
// level is played from its load through the opening cinematic to the hand-over, and the finger
// presses the hand where the following camera shows it (docs/benchmarks.md).
#include <benchmark/benchmark.h>

#include <optional>

#include "AllocationCounter.hpp"
#include "BenchLevel.hpp"
#include "character/IK_Target.hpp"
#include "character/PlayerController.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {
namespace {

constexpr int kLevelScene = 2;
// The two points the finger sweeps between, as offsets from where it took the hand (screen
// fractions): up and to the left of it, as the demo drags it.
const Vec2 kSweepA{-0.21f, 0.24f};
const Vec2 kSweepB{-0.04f, 0.06f};
constexpr int kSweepFrames = 60;

/// The first level, loaded as the game loads it, with a finger holding the sleeper's hand.
class HeldLevel : public BenchLevel {
  public:
    HeldLevel() : BenchLevel(kLevelScene, "snoozle-level-bench") {
        if (error.empty()) grabHand();
    }

    /// One frame with the finger moved one step along its sweep.
    void frame() {
        const float t = float(step_ % (2 * kSweepFrames)) / float(kSweepFrames);
        const float k = t <= 1 ? t : 2 - t;
        const Vec2 at = grabbedAt_ + kSweepA + (kSweepB - kSweepA) * k;
        run->pointerMove(glm::clamp(at, Vec2(0), Vec2(1)));
        run->frame();
        ++step_;
    }
    /// Whether the finger still holds a limb.
    bool holding() {
        const auto* pc = engine.scene().findFirst<PlayerController>();
        return pc && pc->_hasDetected && pc->ikTarget;
    }

  private:
    // After the hand-over at the end of the opening cinematic, presses the hand. The press
    // also meets the level's tap to start, which lets the touch control see it too.
    void grabHand() {
        run->frames(30);
        const std::optional<Vec2> hand = raisedHandOnScreen();
        if (!hand) {
            error = "the sleeper's hands are not in the camera's view";
            return;
        }
        grabbedAt_ = *hand;
        run->pointerDown(*hand);
        run->frame();
        if (!holding()) error = "the finger does not hold the sleeper's hand";
    }
    // The higher of the two hand handles, as a screen fraction through the main camera, which
    // follows the character: where a player would put the finger.
    std::optional<Vec2> raisedHandOnScreen() {
        const Camera* cam = Camera::main();
        const IK_Target* raised = nullptr;
        for (const IK_Target* t : engine.scene().findAll<IK_Target>()) {
            const bool hand = t->effectedPart == EffectedParts::LeftHand ||
                              t->effectedPart == EffectedParts::RightHand;
            if (hand && (!raised || t->transform().position().y > raised->transform().position().y))
                raised = t;
        }
        if (!cam || !raised) return std::nullopt;
        // The touch finds the handle by its collider, child 1.
        const Transform* collider = raised->transform().childOrNull(1);
        const Vec3 p =
            cam->worldToScreenPoint((collider ? collider : &raised->transform())->position());
        const Vec2 at = Vec2(p) / cam->pixelSize();
        if (p.z <= 0 || at.x < 0 || at.x > 1 || at.y < 0 || at.y > 1) return std::nullopt;
        return at;
    }

    Vec2 grabbedAt_{0.5f, 0.5f};
    int step_ = 0;
};

void BM_LevelFrameWhileDragging(benchmark::State& state) {
    HeldLevel level;
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    // One sweep there and back first, so that buffers which grow once have grown.
    for (int i = 0; i < 2 * kSweepFrames; ++i)
        level.frame();
    const bench::AllocationWindow allocations;
    for (auto _ : state)
        level.frame();
    bench::reportAllocations(state, allocations);
    if (!level.holding()) state.SkipWithError("the limb was let go during the run");
    state.SetItemsProcessed(state.iterations());
    state.counters["opening"] = level.openingFrames;
}
BENCHMARK(BM_LevelFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snoozle
