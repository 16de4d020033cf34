// Whole-frame cost of the first level (build index 2 of assets/build.json) while the sleeper's
// raised hand is held and dragged: physics steps with the puppet, the character's frame, the
// animator, the touch control's limb step and the IK solve, as a headless run plays them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "app/GameSetup.hpp"
#include "app/automation/ScriptRun.hpp"
#include "character/IK_Target.hpp"
#include "character/PlayerController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene/AssetsFolder.hpp"
#include "platform/scene/FileSceneSource.hpp"

namespace snoozle {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;
constexpr int kLevelScene = 2;
// The sleeper's raised hand in the level's opening frame, and two points the finger sweeps
// between: up and to the left of it, as the demo drags it.
const Vec2 kHand{0.657f, 0.464f};
const Vec2 kSweepA{0.45f, 0.70f};
const Vec2 kSweepB{0.62f, 0.52f};
constexpr int kSweepFrames = 60;

/// The first level, loaded as the game loads it, with a finger holding the sleeper's hand.
class HeldLevel {
  public:
    HeldLevel() : data_(fs::temp_directory_path() / "snoozle-level-bench") {
        Log::setEnabled(false);
        fs::remove_all(data_);
        LaunchOptions o;
        o.headless = true;
        o.scene = kLevelScene;
        o.dataDir = data_.string();
        std::ostringstream out, err;
        auto source = std::make_unique<FileSceneSource>(assetsFolder());
        if (GameSetup::prepare(o, engine, std::move(source), out, err)) {
            error = "the level does not start: " + err.str();
            return;
        }
        run.emplace(engine, kFrame, out_);
        grabHand();
    }
    ~HeldLevel() {
        run.reset();
        Log::setEnabled(true);
        std::error_code ec;
        fs::remove_all(data_, ec);
    }
    HeldLevel(const HeldLevel&) = delete;
    HeldLevel& operator=(const HeldLevel&) = delete;

    /// One frame with the finger moved one step along its sweep.
    void frame() {
        const float t = float(step_ % (2 * kSweepFrames)) / float(kSweepFrames);
        const float k = t <= 1 ? t : 2 - t;
        run->pointerMove(kSweepA + (kSweepB - kSweepA) * k);
        run->frame();
        ++step_;
    }
    /// Whether the finger still holds a limb.
    bool holding() {
        const auto* pc = engine.scene().findFirst<PlayerController>();
        return pc && pc->_hasDetected && pc->ikTarget;
    }

    Engine engine;
    std::optional<ScriptRun> run;
    std::string error;  ///< why the level is not held, or ""

  private:
    // Waits for control (the level gives it a frame after its start), then presses the hand.
    void grabHand() {
        for (int i = 0; i < 120 && !canHold(); ++i)
            run->frame();
        run->frames(30);
        run->pointerDown(kHand);
        run->frame();
        if (!holding()) error = "the finger does not hold the sleeper's hand";
    }
    bool canHold() {
        const auto* pc = engine.scene().findFirst<PlayerController>();
        return pc && pc->canHold;
    }

    fs::path data_;
    std::ostringstream out_;
    int step_ = 0;
};

void BM_LevelFrameWhileDragging(benchmark::State& state) {
    HeldLevel level;
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    for (auto _ : state)
        level.frame();
    if (!level.holding()) state.SkipWithError("the limb was let go during the run");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snoozle
