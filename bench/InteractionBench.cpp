// Per-step cost of SnoozleInteraction with the finger dragging the character's left hand near
// a prop, on the interaction fixture of the tests (tests/interaction/build, scene Props): the
// measurement along x and the type's distance check (onPhysicsStep), with the prop just short
// of its band and inside it (bound after the first step); and a whole fixture frame, physics
// included, with that one interaction running.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "character/IK_Target.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "interaction/SnoozleInteraction.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/rig/FullBodyIK.hpp"
#include "platform/rig/InteractionSystem.hpp"
#include "platform/scene/AssetsFolder.hpp"
#include "platform/scene/FileSceneSource.hpp"

namespace snoozle {
namespace {

namespace fs = std::filesystem;

/// A prop of the fixture and distances of it from the held left hand: just short of its band
/// (the check runs, nothing binds) and inside it. distanceEffector is 0.5 on every prop; the
/// left hand multiplies the bands of pick-up (5), mess, key and gate (2).
struct PropCase {
    const char* name;
    float outside, inside;
};

const PropCase kCases[] = {
    {"LightHold", 0.9f, 0.6f}, {"HeavyHold", 0.9f, 0.6f}, {"PickUp", 4.0f, 3.0f},
    {"Mess", 1.6f, 1.2f},      {"Key", 5.5f, 3.0f},       {"Gate", 1.5f, 0.0f},
};

/// The fixture scene with every interaction, the touch control and the character switched
/// off after its first frame, and the finger holding the left hand's handle.
class PropFixture {
  public:
    explicit PropFixture(const PropCase& c) {
        Log::setEnabled(false);
        const fs::path build = assetsFolder().parent_path() / "tests" / "interaction" / "build";
        engine.setSceneSource(std::make_unique<FileSceneSource>(build));
        engine.loadScene(0);
        engine.frame(1.0 / 60);
        if (!engine.lastLoadError().empty()) {
            error = build.string() + ": " + engine.lastLoadError();
            return;
        }
        Scene& s = engine.scene();
        GameObject* prop = s.findObject(c.name);
        auto* pc = s.findFirst<PlayerController>();
        auto* ch = s.findFirst<SnoozleCharacter>();
        auto* ik = s.findFirst<FullBodyIK>();
        GameObject* handle = s.findObject("LeftHandTarget");
        si = prop ? prop->getComponent<SnoozleInteraction>() : nullptr;
        if (!si || !pc || !ch || !ik || !handle || !handle->getComponent<IK_Target>()) {
            error = build.string() + ": the fixture lacks the prop " + c.name +
                    ", the character or its left hand";
            return;
        }
        pc->setEnabled(false);
        ch->setEnabled(false);
        for (SnoozleInteraction* other : s.findAll<SnoozleInteraction>())
            other->setEnabled(false);
        pc->ikTarget = handle->getComponent<IK_Target>();
        pc->_ikEffector = ik->ref(EffectorId::LeftHand);
        pc->_hasDetected = true;
        si->timer1 = 10;  // past every time guard of a first bind
        system_ = s.findFirst<InteractionSystem>();
    }
    ~PropFixture() { Log::setEnabled(true); }
    PropFixture(const PropFixture&) = delete;
    PropFixture& operator=(const PropFixture&) = delete;

    /// Puts the limb at world x = 0 and the prop d ahead of it along x.
    void placeAt(float d) {
        Transform& part = si->interactedPart->transform();
        const Vec3 at = part.position();
        part.setPosition({0, at.y, at.z});
        Vec3 p = si->transform().position();
        p.x = part.position().x + d;
        si->transform().setPosition(p);
    }
    /// Whether the limb is bound to the prop (a hold's grab or an IK reach under way).
    bool bound() const {
        return si->releaseGrab || (system_ && system_->inInteraction(si->effector));
    }

    Engine engine;
    SnoozleInteraction* si = nullptr;
    std::string error;  ///< why the fixture is unusable, or ""

  private:
    InteractionSystem* system_ = nullptr;
};

// One physics step of the interaction alone: the distance along x and the type's check.
void BM_InteractionStep(benchmark::State& state, const PropCase& c, bool inside) {
    PropFixture f(c);
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    f.placeAt(inside ? c.inside : c.outside);
    for (auto _ : state) {
        f.si->onPhysicsStep();
        benchmark::DoNotOptimize(f.si->distance);
    }
    state.counters["bound"] = f.bound() ? 1 : 0;
}

// A whole frame of the fixture (physics steps, puppet, IK) with the interaction running and
// the prop inside its band.
void BM_InteractionFixtureFrame(benchmark::State& state, const PropCase& c) {
    PropFixture f(c);
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    f.si->setEnabled(true);
    f.placeAt(c.inside);
    for (auto _ : state)
        f.engine.frame(1.0 / 60);
    state.counters["bound"] = f.bound() ? 1 : 0;
}

// Registered per prop so that each type's figure has its own line.
const bool kRegistered = [] {
    for (const PropCase& c : kCases) {
        const std::string name = c.name;
        benchmark::RegisterBenchmark(("BM_InteractionStep/" + name + "/outside").c_str(),
                                     BM_InteractionStep, c, false);
        benchmark::RegisterBenchmark(("BM_InteractionStep/" + name + "/inside").c_str(),
                                     BM_InteractionStep, c, true);
        benchmark::RegisterBenchmark(("BM_InteractionFixtureFrame/" + name).c_str(),
                                     BM_InteractionFixtureFrame, c)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace snoozle
