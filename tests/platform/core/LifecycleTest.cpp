/*
 * Pins down the order in which the engine calls components: creation, start, frame phases,
 * destruction, unloading and physics steps under different time scales. Recorder components append
 * to one shared call list, and the tests compare it with a full expected sequence after filtering
 * out callbacks that don't matter to them. Tests that look only at later behaviour run one frame
 * first, so that creation and start are over, and then clear the list or counter.
 */
#include <gtest/gtest.h>

#include "platform/core/CallRecorder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle::test {
namespace {

using Calls = std::vector<std::string>;

// The call list and the time scale are both static, so each test must begin by resetting them. The
// scale is reset again afterwards so that it does not leak into tests with other fixtures.
class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        calls().clear();
        Time::setTimeScale(1);
    }
    void TearDown() override { Time::setTimeScale(1); }
    Engine engine;
};

// A, its child B, an inactive root C and a disabled recorder D, loaded as one scene.
void buildFourObjects(Scene& s) {
    GameObject& a = s.createObject("A");
    record(a);
    record(s.createObject("B", &a.transform()));
    GameObject& c = s.createObject("C");
    record(c);
    // Deactivated while the scene is still being built, so C receives no callback at all, not even
    // create. D, below, is only disabled: it is created but neither enabled nor started.
    c.setActive(false);
    record(s.createObject("D")).setEnabled(false);
}

// Create and enable run as a pair for each object, parent before child, while start, frame and
// after each pass over all live recorders before the next phase begins.
TEST_F(LifecycleTest, SceneLoadCreatesEverythingBeforeAnyStartAndStartsBeforeTheFirstFrame) {
    engine.loadScene(buildFourObjects);
    engine.frame(1.0 / 60);
    const Calls expected = {"A:create", "A:enable", "B:create", "B:enable", "D:create", "A:start",
                            "B:start",  "A:frame",  "B:frame",  "A:after",  "B:after"};
    EXPECT_EQ(callsWithout({"physics"}), expected);
}

// D was created during the load, so enabling it must not create it again; it gets only the enable
// and start that it missed.
TEST_F(LifecycleTest, DisabledAtLoadStartsWhenFirstEnabled) {
    engine.loadScene(buildFourObjects);
    engine.frame(1.0 / 60);
    calls().clear();
    engine.scene().findObject("D")->getComponent<CallRecorder>()->setEnabled(true);
    engine.frame(1.0 / 60);
    EXPECT_EQ(callsWithout({"physics", "frame", "after"}), (Calls{"D:enable", "D:start"}));
}

// Adds a recorder to a new object from inside its first frame callback.
class Spawner : public CallRecorder {
    SNOOZLE_COMPONENT(Spawner, CallRecorder)
  public:
    bool spawned = false;
    void onFrame() override {
        CallRecorder::onFrame();
        // Without this guard a new object would appear in every frame and the expected list would
        // not hold.
        if (spawned) return;
        spawned = true;
        record(scene().createObject("New"));
    }
};

// New is created and enabled in the middle of S's frame callback, before S:after. It gets no frame
// or after call in that frame, and in the next one its start comes before any frame callback.
TEST_F(LifecycleTest, ComponentMadeDuringAFrameIsCreatedAtOnceAndStartsNextFrame) {
    engine.loadScene([](Scene& s) { s.createObject("S").addComponent<Spawner>(); });
    engine.frame(1.0 / 60);
    engine.frame(1.0 / 60);
    const Calls expected = {"S:create",   "S:enable",   "S:start", "S:frame",
                            "New:create", "New:enable", "S:after", "New:start",
                            "S:frame",    "New:frame",  "S:after", "New:after"};
    EXPECT_EQ(callsWithout({"physics"}), expected);
}

// Notes the tween phase of each frame, to place after-frame callbacks against it.
class PhaseMarker : public EngineSystem {
  public:
    void updateTweens(Scene&) override { calls().push_back("tweens"); }
    void updateAnimators(Scene&) override { calls().push_back("animators"); }
    void solve(Scene&) override { calls().push_back("solve"); }
};

class RoutineRecorder : public CallRecorder {
    SNOOZLE_COMPONENT(RoutineRecorder, CallRecorder)
  public:
    void onStart() override { startRoutine(loop(this)); }
    // Waits before its first note, so a routine started in onStart is first heard one frame later.
    // The recorder comes in as a pointer because the function is static.
    static Routine loop(RoutineRecorder* self) {
        for (;;) {
            co_await NextFrame{};
            self->note("routine");
        }
    }
    static Routine endOfFrame(RoutineRecorder* self) {
        co_await EndOfFrame{};
        self->note("endOfFrame");
    }
};

TEST_F(LifecycleTest, AfterFrameRunsAfterRoutinesTweensAndAnimators) {
    engine.addSystem(std::make_unique<PhaseMarker>());
    engine.loadScene([](Scene& s) { s.createObject("R").addComponent<RoutineRecorder>(); });
    engine.frame(1.0 / 60);
    // The first frame only starts the recorder and its routine; the second shows the steady order.
    calls().clear();
    engine.frame(1.0 / 60);
    const Calls expected = {"R:frame", "R:routine", "tweens", "animators", "R:after", "solve"};
    EXPECT_EQ(callsWithout({"physics"}), expected);
}

// P still lives through one whole frame after destroy() is called, so its end-of-frame routine
// runs before P is disabled. Each object is disabled and destroyed before its child's turn comes,
// unlike a scene unload, which separates the two steps.
TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyAfterEndOfFrameRoutines) {
    engine.loadScene([](Scene& s) {
        GameObject& p = s.createObject("P");
        p.addComponent<RoutineRecorder>();
        record(s.createObject("Kid", &p.transform()));
    });
    engine.frame(1.0 / 60);
    calls().clear();
    auto* p = engine.scene().findObject("P");
    auto* rec = p->getComponent<RoutineRecorder>();
    rec->startRoutine(RoutineRecorder::endOfFrame(rec));
    engine.scene().destroy(*p);
    EXPECT_EQ(engine.scene().findObject("P"), p) << "destroy waits for the end of the frame";
    engine.frame(1.0 / 60);
    const Calls expected = {"P:endOfFrame", "P:disable", "P:destroy", "Kid:disable", "Kid:destroy"};
    EXPECT_EQ(callsWithout({"physics", "frame", "after", "routine"}), expected);
    EXPECT_EQ(engine.scene().findObject("Kid"), nullptr);
}

// After four more frames 0.4 s have passed and X must still exist; after six it is 0.6 s and X
// must be gone. The check skips the fifth frame, where rounding could put the sum on either side
// of 0.5. The scale is 1, so scaled and real seconds agree here.
TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    engine.loadScene([](Scene& s) { record(s.createObject("X")); });
    engine.frame(0.1);
    engine.scene().destroy(*engine.scene().findObject("X"), 0.5f);
    for (int i = 0; i < 4; ++i)
        engine.frame(0.1);
    EXPECT_NE(engine.scene().findObject("X"), nullptr);
    engine.frame(0.1);
    engine.frame(0.1);
    EXPECT_EQ(engine.scene().findObject("X"), nullptr);
}

// No frame runs between the two switches, so the callbacks have to come from setActive itself. Off
// is inactive in its own right and stays silent when its parent goes off and on. No start appears,
// because these recorders have already started.
TEST_F(LifecycleTest, DeactivationDisablesParentFirstAndReactivationEnablesWithoutRestart) {
    engine.loadScene([](Scene& s) {
        GameObject& top = s.createObject("Top");
        record(top);
        GameObject& mid = s.createObject("Mid", &top.transform());
        record(mid);
        record(s.createObject("Low", &mid.transform()));
        record(s.createObject("Off", &top.transform())).gameObject().setActive(false);
    });
    engine.frame(1.0 / 60);
    calls().clear();
    GameObject& top = *engine.scene().findObject("Top");
    top.setActive(false);
    top.setActive(true);
    const Calls expected = {"Top:disable", "Mid:disable", "Low:disable",
                            "Top:enable",  "Mid:enable",  "Low:enable"};
    EXPECT_EQ(calls(), expected);
}

// All disables come before the first destroy, so a component can still reach the others in its
// scene while it is being disabled. The next scene's objects are created only after the old ones
// are destroyed.
TEST_F(LifecycleTest, UnloadDisablesEverythingThenDestroysEverything) {
    engine.loadScene([](Scene& s) {
        record(s.createObject("A"));
        record(s.createObject("B"));
    });
    engine.frame(1.0 / 60);
    calls().clear();
    engine.loadScene([](Scene& s) { record(s.createObject("Next")); });
    engine.frame(1.0 / 60);
    const Calls expected = {"A:disable",   "B:disable",   "A:destroy", "B:destroy",
                            "Next:create", "Next:enable", "Next:start"};
    EXPECT_EQ(callsWithout({"physics", "frame", "after"}), expected);
}

// Counts physics steps and checks the frame time they see.
class StepCounter : public Component {
    SNOOZLE_COMPONENT(StepCounter, Component)
  public:
    int steps = 0;
    float seenDelta = 0;
    void onPhysicsStep() override {
        ++steps;
        // Read inside the step, where the delta must be the fixed step and not the scaled frame
        // time.
        seenDelta = Time::deltaTime();
    }
};

struct ScaleCase {
    float scale;
    int frames;
    int expectedSteps;
};
// GoogleTest finds this by argument lookup, so it must stay in the same namespace as ScaleCase.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << "scale " << c.scale;
}

class TimeScaleTest : public LifecycleTest, public ::testing::WithParamInterface<ScaleCase> {};

// At scale 1 a 0.02 s frame owes one step, so ten frames give 10. Scale 5 owes five per frame, 50
// in all, and scale 0.5 saves up two frames for each step, giving 5.
TEST_P(TimeScaleTest, PhysicsStepsFollowTheTimeScale) {
    const ScaleCase c = GetParam();
    engine.loadScene([](Scene& s) { s.createObject("S").addComponent<StepCounter>(); });
    engine.frame(0.02);  // start the counter
    auto* counter = engine.scene().findFirst<StepCounter>();
    // The start-up frame may already have stepped, so the count begins again here.
    counter->steps = 0;
    Time::setTimeScale(c.scale);
    engine.runFrames(c.frames, 0.02);
    EXPECT_EQ(counter->steps, c.expectedSteps);
    // At scale 0 no step runs after the reset, so there is no fresh delta to check.
    if (c.expectedSteps > 0) {
        EXPECT_FLOAT_EQ(counter->seenDelta, Time::kFixedDeltaTime);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(ScaleCase{1, 10, 10}, ScaleCase{5, 10, 50},
                                           ScaleCase{0, 10, 0}, ScaleCase{0.5f, 10, 5},
                                           // 20 steps owed per frame: capped at 8, rest dropped
                                           ScaleCase{20, 3, 24}));

// The 2 s frame is cut to the maximum first and scaled afterwards, so the scaled delta is half the
// maximum, not the maximum itself. A negative scale is stored as 0, which keeps time from running
// backwards.
TEST_F(LifecycleTest, FrameTimeIsClampedAndScaled) {
    Time::setTimeScale(0.5f);
    engine.frame(2.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kMaxFrameTime);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaxFrameTime * 0.5f);
    Time::setTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0);
}

// One frame runs before the load and one after; a count of 2 shows that loading a scene does not
// reset it.
TEST_F(LifecycleTest, TimeScaleAndRealClockSurviveSceneLoads) {
    engine.frame(0.1);
    Time::setTimeScale(0.25f);
    const double realBefore = Time::realtimeSinceStartup();
    engine.loadScene([](Scene& s) { s.createObject("X"); });
    engine.frame(0.1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    EXPECT_GT(Time::realtimeSinceStartup(), realBefore);
    EXPECT_EQ(Time::frameCount(), 2u);
}

}  // namespace
}  // namespace snoozle::test
