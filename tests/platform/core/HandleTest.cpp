/*
 * Checks that references to objects and components read as null once their target is destroyed,
 * and that using such a reference throws an error the engine contains and logs. The tests load
 * small scenes, run frames so that loads and destructions take effect, and then read references
 * taken earlier. Callback order comes from the shared call list and log lines from a capturing
 * sink; both are global state, so the tests that read them clear or install them first. The log's
 * on and off switch is checked last.
 */
#include <gtest/gtest.h>

#include "platform/core/CallRecorder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Errors.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ManagerSingleton.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle::test {
namespace {

class Manager : public Component, public ManagerSingleton<Manager> {
    SNOOZLE_COMPONENT(Manager, Component)
  public:
    // The claim is made on creation, so with several managers in a scene the order of creation
    // decides which one gets the instance.
    void onCreate() override { claimInstance(this); }
};

// Captures log lines for the length of a test.
class LogCapture {
  public:
    LogCapture() {
        Log::setEnabled(true);
        // The sink keeps a pointer to this object, so the capture has to stay where it was built.
        // The destructor removes the sink before the lines go away.
        Log::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Log::setSink({}); }
    std::vector<std::string> lines;
};

TEST(HandleTest, RefsReadNullOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
    Engine engine;
    engine.loadScene([](Scene& s) {
        GameObject& a = s.createObject("A");
        // The recorder sits on a child of A, so destroying A alone has to reach a component one
        // level further down.
        record(s.createObject("Child", &a.transform()));
    });
    engine.frame(1.0 / 60);
    GameObject* a = engine.scene().findObject("A");
    Ref<GameObject> object(a);
    Ref<CallRecorder> childComponent(a->getComponentInChildren<CallRecorder>());
    Ref<Transform> transform(a->transform());
    // Never set, to compare a reference that lost its target with one that never had any.
    Ref<CallRecorder> never;

    engine.scene().destroy(*a);
    EXPECT_TRUE(object) << "still there until the end of the frame";
    engine.frame(1.0 / 60);
    for (bool alive : {bool(object), bool(childComponent), bool(transform), bool(never)})
        EXPECT_FALSE(alive);
    EXPECT_TRUE(object == nullptr);
    EXPECT_TRUE(childComponent == never) << "two null refs are equal";
    // Both ways of dereferencing are covered, the arrow here and the star below; each throws
    // instead of touching the dead object.
    EXPECT_THROW(object->name(), NullReferenceError);
    EXPECT_THROW(*childComponent, NullReferenceError);
}

TEST(HandleTest, ARecycledSlotDoesNotReviveAnOldRef) {
    Engine engine;
    // Collects 3 rounds of 50 references. Each load replaces the scene before it, so its objects
    // may take over the places of the old ones.
    std::vector<Ref<GameObject>> old;
    for (int round = 0; round < 3; ++round) {
        engine.loadScene([&old](Scene& s) {
            for (int i = 0; i < 50; ++i)
                old.emplace_back(s.createObject("O"));
        });
        engine.frame(1.0 / 60);
    }
    // Of the 150 references the 100 from the first two rounds must read null. If a reused place
    // were enough to revive a reference, the count would exceed 50.
    int live = 0;
    for (const auto& r : old)
        live += bool(r);
    EXPECT_EQ(live, 50) << "only the last scene's objects are alive";
}

TEST(HandleTest, ManagerInstanceReadsNullAfterReloadAndIsClaimedByTheNextManager) {
    Engine engine;
    engine.loadScene([](Scene& s) { s.createObject("First").addComponent<Manager>(); });
    engine.frame(1.0 / 60);
    // An assert rather than an expect, because the next line dereferences the instance.
    ASSERT_TRUE(Manager::instance);
    EXPECT_EQ(Manager::instance->name(), "First");

    engine.loadScene([](Scene& s) { s.createObject("Nothing"); });
    engine.frame(1.0 / 60);
    EXPECT_FALSE(Manager::instance) << "the slot is never cleared, but its target is gone";

    engine.loadScene([](Scene& s) {
        // Created before Third, so it finds the instance reading null and takes it; the later
        // claim by Third must not replace it.
        s.createObject("Second").addComponent<Manager>();
        s.createObject("Third").addComponent<Manager>();
    });
    engine.frame(1.0 / 60);
    ASSERT_TRUE(Manager::instance);
    EXPECT_EQ(Manager::instance->name(), "Second") << "the first live claimant keeps it";
}

// Dereferences an unset handle in every frame callback.
class Broken : public CallRecorder {
    SNOOZLE_COMPONENT(Broken, CallRecorder)
  public:
    Ref<GameObject> missing;
    void onFrame() override {
        // Recorded before the throw, so "Bad:frame" appears in the list even though the callback
        // does not finish.
        CallRecorder::onFrame();
        missing->setActive(false);
    }
    void onAfterFrame() override { note("after"); }
};

TEST(HandleTest, NullReferenceIsContainedToOneCallbackAndLogged) {
    // The list is shared by the whole test program and may hold entries of earlier tests.
    calls().clear();
    // Declared before the engine, so it is destroyed after it and the sink stays valid while the
    // engine shuts down.
    LogCapture log;
    Engine engine;
    engine.loadScene([](Scene& s) {
        s.createObject("Bad").addComponent<Broken>();
        record(s.createObject("Good"));
    });
    engine.runFrames(2);
    const std::vector<std::string> expected = {"Bad:frame",  "Good:frame", "Bad:after",
                                               "Good:after", "Bad:frame",  "Good:frame",
                                               "Bad:after",  "Good:after"};
    EXPECT_EQ(callsWithout({"physics", "create", "enable", "start"}), expected);
    // One line for each throw: Bad fails once in each of the 2 frames, and its after callback
    // still runs both times.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("Broken.frame on 'Bad'"), std::string::npos) << log.lines[0];
}

TEST(HandleTest, NullReferenceLinesNameTheTypeAsWritten) {
    Ref<Transform> missing;
    try {
        // The arrow throws before position is called, so the line after it is reached when no
        // error came.
        missing->position();
        FAIL() << "no error";
    } catch (const NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "reference to a destroyed or unset snoozle::Transform");
    }
    EXPECT_EQ(readableTypeName(typeid(Ref<GameObject>)), "snoozle::Ref<snoozle::GameObject>");
}

TEST(HandleTest, LoggingSwitchSilencesEverything) {
    LogCapture log;
    Log::setEnabled(false);
    Log::write("hidden");
    // The switch is global, so it is turned on again here. The list below holds just "shown", so
    // the line written while logging was off is dropped and not kept for later.
    Log::setEnabled(true);
    Log::write("shown");
    EXPECT_EQ(log.lines, std::vector<std::string>{"shown"});
}

}  // namespace
}  // namespace snoozle::test
