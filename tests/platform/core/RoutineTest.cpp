/*
 * Drives a Waiter component's coroutines and delayed calls through frames of 0.1 s and checks when
 * they resume, what stops them, and that their locals are destroyed. SetUp puts the Waiter on a
 * child of Parent, so the tests deactivate or destroy it through the parent. Results are read from
 * the component while it lives, and from the globals once it may be gone. The time scale is
 * static, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle::test {
namespace {

// Set when a routine's frame is destroyed, to prove locals go with a stopped routine.
bool gLocalsGone = false;
// Outlives the Waiter, so it can be read after the component is freed. It isn't reset between
// tests; compare it with a value taken beforehand.
int gPings = 0;
struct Witness {
    ~Witness() { gLocalsGone = true; }
};

class Waiter : public Component {
    SNOOZLE_COMPONENT(Waiter, Component)
  public:
    int resumed = 0;
    std::string fired;
    RoutineId wait(float seconds, bool real) { return startRoutine(waitOnce(this, seconds, real)); }
    // Static, with the owner passed as a plain pointer that is copied into the coroutine frame.
    // Nothing here checks it after the wait, so the routine must be stopped before its owner is
    // freed.
    static Routine waitOnce(Waiter* self, float seconds, bool real) {
        Witness w;
        if (real) {
            co_await WaitRealSeconds{seconds};
        } else {
            co_await WaitSeconds{seconds};
        }
        ++self->resumed;
    }
    static Routine inner(Waiter* self) {
        co_await WaitSeconds{0.1f};
        self->fired += "inner;";
    }
    static Routine outer(Waiter* self) {
        co_await inner(self);
        self->fired += "outer;";
    }
    void ping() {
        fired += "ping;";
        ++gPings;
    }
    static Routine faulty(Waiter* self) {
        // Waits a frame first, so the failure comes while the engine resumes the routine and not
        // while it is being started.
        co_await NextFrame{};
        Ref<GameObject> none;
        none->setActive(false);
        ++self->resumed;
    }
    // invoke and callByName look methods up by this string, not by the C++ name.
    static void describe(TypeBuilder<Waiter>& b) { b.method("Ping", &Waiter::ping); }
};
SNOOZLE_REGISTER(Waiter);

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::setTimeScale(1);
        engine.loadScene([](Scene& s) {
            GameObject& p = s.createObject("Parent");
            s.createObject("W", &p.transform()).addComponent<Waiter>();
        });
        engine.frame(0.1);
        waiter = engine.scene().findFirst<Waiter>();
        parent = engine.scene().findObject("Parent");
        gLocalsGone = false;
    }
    void TearDown() override { Time::setTimeScale(1); }
    void frames(int n) { engine.runFrames(n, 0.1); }
    Engine engine;
    Ref<Waiter> waiter;
    Ref<GameObject> parent;
};

TEST_F(RoutineTest, WaitsResumeAfterTheirTimeAndNeverInTheFrameTheyStart) {
    waiter->wait(0, false);
    EXPECT_EQ(waiter->resumed, 0);
    frames(1);
    EXPECT_EQ(waiter->resumed, 1) << "a zero wait resumes next frame";
    // Three frames make 0.3 s, short of 0.35; the fourth makes 0.4 and resumes it.
    waiter->wait(0.35f, false);
    frames(3);
    EXPECT_EQ(waiter->resumed, 1);
    frames(1);
    EXPECT_EQ(waiter->resumed, 2);
}

TEST_F(RoutineTest, OwnerDestroyedMidWaitDestroysLocalsAndNeverResumes) {
    RoutineId id = waiter->wait(0.2f, false);
    engine.scene().destroy(*parent);
    EXPECT_TRUE(waiter->isRoutineRunning(id)) << "destroy is deferred to the end of the frame";
    EXPECT_FALSE(gLocalsGone);
    frames(1);
    EXPECT_FALSE(waiter);
    EXPECT_TRUE(gLocalsGone);
    frames(5);  // a resume into the freed component would crash here (and under sanitizers)
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndDestroysLocals) {
    RoutineId id = waiter->wait(0.2f, false);
    // Stops the routine at once, without a frame, and through the parent: W itself isn't touched.
    // Activating again doesn't restart it.
    parent->setActive(false);
    EXPECT_FALSE(waiter->isRoutineRunning(id));
    EXPECT_TRUE(gLocalsGone);
    parent->setActive(true);
    frames(5);
    EXPECT_EQ(waiter->resumed, 0);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    RoutineId id = waiter->wait(0.2f, false);
    waiter->setEnabled(false);
    frames(3);
    EXPECT_FALSE(waiter->isRoutineRunning(id));
    EXPECT_EQ(waiter->resumed, 1);
}

TEST_F(RoutineTest, StopAndStopAllEndRoutinesWithTheirLocals) {
    // One wait on each clock, so both kinds are shown to stop. The 15 frames below cover 1.5 s,
    // longer than either wait.
    RoutineId a = waiter->wait(1, false);
    RoutineId b = waiter->wait(1, true);
    waiter->stopRoutine(a);
    EXPECT_FALSE(waiter->isRoutineRunning(a));
    EXPECT_TRUE(waiter->isRoutineRunning(b));
    waiter->stopAllRoutines();
    EXPECT_FALSE(waiter->isRoutineRunning(b));
    frames(15);
    EXPECT_EQ(waiter->resumed, 0);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    waiter->wait(0.2f, false);
    waiter->wait(0.2f, true);
    Time::setTimeScale(0);
    // The real wait counts the 0.1 s given to each frame, so it ends within these 0.5 s while the
    // scaled one gains nothing.
    frames(5);
    EXPECT_EQ(waiter->resumed, 1) << "only the real-time wait ended";
    Time::setTimeScale(1);
    frames(3);
    EXPECT_EQ(waiter->resumed, 2);
}

TEST_F(RoutineTest, NestedRoutineRunsToTheEndBeforeItsParentGoesOn) {
    waiter->startRoutine(Waiter::outer(waiter.get()));
    frames(3);
    EXPECT_EQ(waiter->fired, "inner;outer;");
}

TEST_F(RoutineTest, InvokeSurvivesDeactivationAndDisablingButNotDestruction) {
    waiter->invoke("Ping", 0.25f);
    waiter->setEnabled(false);
    parent->setActive(false);
    EXPECT_TRUE(waiter->isInvoking("Ping"));
    frames(3);
    EXPECT_EQ(waiter->fired, "ping;");

    parent->setActive(true);
    waiter->invoke("Ping", 0.25f);
    engine.scene().destroy(*parent);
    // The fired string goes with the component, so the global count has to show that nothing was
    // called.
    const int pings = gPings;
    frames(5);
    EXPECT_FALSE(waiter);
    EXPECT_EQ(gPings, pings) << "the pending call went with its owner, without firing";
}

TEST_F(RoutineTest, InvokeRepeatingAndCancel) {
    waiter->invokeRepeating("Ping", 0.15f, 0.2f);
    frames(6);  // 0.2 .. 0.6 s: fires at 0.15, 0.35, 0.55
    EXPECT_EQ(waiter->fired, "ping;ping;ping;");
    waiter->cancelInvoke("Ping");
    EXPECT_FALSE(waiter->isInvoking("Ping"));
    frames(5);
    EXPECT_EQ(waiter->fired, "ping;ping;ping;");
}

TEST_F(RoutineTest, ANullReferenceEndsOnlyTheRoutineThatHitIt) {
    Log::setEnabled(false);
    RoutineId bad = waiter->startRoutine(Waiter::faulty(waiter.get()));
    waiter->wait(0.15f, false);
    frames(3);
    Log::setEnabled(true);
    EXPECT_FALSE(waiter->isRoutineRunning(bad));
    EXPECT_EQ(waiter->resumed, 1) << "only the healthy routine went on";
}

TEST_F(RoutineTest, UnknownInvokeNameIsIgnored) {
    waiter->invoke("NoSuchThing", 0);
    frames(2);
    EXPECT_EQ(waiter->fired, "");
    // callByName returns false for a name that isn't registered and true for one that is.
    EXPECT_FALSE(waiter->callByName("NoSuchThing"));
    EXPECT_TRUE(waiter->callByName("Ping"));
}

}  // namespace
}  // namespace snoozle::test
