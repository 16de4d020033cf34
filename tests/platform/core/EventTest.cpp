/*
 * Checks an event that calls its subscribed handlers in order, using a one-frame scene with two
 * listeners, X and Y, that share one event. Handlers append short marks to one global string, and
 * the tests compare that string to see which handlers ran, with which value and in which order.
 * The listeners point at each other, so a handler can add or remove the other one while a raise is
 * under way. A second component subscribes through its enable and disable callbacks, which ties
 * its entries to the life of its object.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Subscriptions.hpp"

namespace snoozle::test {
namespace {

// Shared by the handlers of this file. It outlives a test, so SetUp clears it, and a test that
// raises twice clears it in between to compare the second raise alone.
std::string gHeard;

class Listener : public Component {
    SNOOZLE_COMPONENT(Listener, Component)
  public:
    Event<int>* event = nullptr;
    Listener* other = nullptr;
    void a(int v) { gHeard += name() + ".a" + std::to_string(v) + ";"; }
    void b(int v) { gHeard += name() + ".b" + std::to_string(v) + ";"; }
    // Changes the list that is being raised: called on X it subscribes Y's a, since SetUp makes Y
    // the other of X.
    void addOther(int) {
        gHeard += "add;";
        event->add<&Listener::a>(other);
    }
    void removeOther(int) {
        gHeard += "remove;";
        event->remove<&Listener::a>(other);
    }
    void fail(int) {
        gHeard += name() + ".fail;";
        throw std::runtime_error("camera missing");
    }
};

// Subscribes on enable, drops on disable, as a game component does.
class Subscriber : public Component {
    SNOOZLE_COMPONENT(Subscriber, Component)
  public:
    // Static because onEnable reads it as soon as the component is enabled, before a test could
    // set a member on the new instance. It must point at a live event before a Subscriber is
    // added.
    static inline Event<int>* target = nullptr;
    void onEnable() override { subs.add<&Subscriber::heard>(*target, this); }
    void onDisable() override { subs.dropAll(); }
    void heard(int v) { gHeard += "sub" + std::to_string(v) + ";"; }
    Subscriptions subs;
};

void freeHandler(int v) {
    gHeard += "free" + std::to_string(v) + ";";
}

class EventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gHeard.clear();
        engine.loadScene([](Scene& s) {
            s.createObject("X").addComponent<Listener>();
            s.createObject("Y").addComponent<Listener>();
        });
        engine.frame(1.0 / 60);
        auto all = engine.scene().findAll<Listener>();
        x = all[0];
        y = all[1];
        // Both listeners get the same event, so a change made by one is seen by the raise that is
        // calling the other.
        x->event = y->event = &event;
        x->other = y;
        y->other = x;
    }
    Engine engine;
    Event<int> event;
    Listener* x = nullptr;
    Listener* y = nullptr;
};

TEST_F(EventTest, RaiseCallsInSubscriptionOrderAndRemoveTakesTheLastEqualEntry) {
    event.add<&Listener::a>(x);
    event.add<&Listener::b>(y);
    event.add<freeHandler>();
    event.add<&Listener::a>(x);
    // X.a stands first and last in the list. Taking the last entry leaves X.a, Y.b, free; taking
    // the first would give "Y.b1;free1;X.a1;" below.
    event.remove<&Listener::a>(x);
    event.remove<&Listener::b>(x);  // not subscribed: nothing happens
    event.raise(1);
    EXPECT_EQ(gHeard, "X.a1;Y.b1;free1;");
    event.remove<freeHandler>();
    gHeard.clear();
    event.raise(2);
    EXPECT_EQ(gHeard, "X.a2;Y.b2;");
}

TEST_F(EventTest, RaiseWorksOnASnapshot) {
    event.add<&Listener::addOther>(x);     // adds Y.a during the raise
    event.add<&Listener::removeOther>(y);  // removes X.a during the raise
    event.add<&Listener::a>(x);
    event.raise(1);
    EXPECT_EQ(gHeard, "add;remove;X.a1;") << "changes apply from the next raise";
    gHeard.clear();
    event.raise(2);
    // X.a is gone and the Y.a added by the first raise now runs. This raise adds a second Y.a,
    // which again stays silent until the next one.
    EXPECT_EQ(gHeard, "add;remove;Y.a2;");
}

TEST_F(EventTest, DestroyedReceiversAreSkipped) {
    event.add<&Listener::a>(x);
    event.add<&Listener::a>(y);
    engine.scene().destroy(x->gameObject());
    // Destruction takes effect at the end of a frame, so without this frame X would still be alive
    // and would answer.
    engine.frame(1.0 / 60);
    event.raise(3);
    EXPECT_EQ(gHeard, "Y.a3;");
    EXPECT_EQ(event.size(), 2u) << "dead entries stay until removed";
}

TEST_F(EventTest, AThrowingHandlerIsLoggedOnceWithItsOwnerAndTheOthersStillRun) {
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    event.add<&Listener::a>(x);
    event.add<&Listener::fail>(y);
    event.add<freeHandler>();
    EXPECT_NO_THROW(event.raise(4));
    // The sink writes into a local vector, so it is reset before the asserts, which may leave the
    // test early.
    Log::setSink({});
    EXPECT_EQ(gHeard, "X.a4;Y.fail;free4;");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Listener on 'Y'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("camera missing"), std::string::npos) << lines[0];
}

TEST_F(EventTest, ComponentSubscriptionsAreDroppedOnDisableAndDestroy) {
    Subscriber::target = &event;
    GameObject& a = engine.scene().createObject("A");
    a.addComponent<Subscriber>();
    engine.frame(1.0 / 60);
    EXPECT_EQ(event.size(), 1u);
    a.setActive(false);
    EXPECT_EQ(event.size(), 0u) << "dropped on disable";
    // Enabling again subscribes at once, with no frame in between. A single "sub1;" also shows
    // that the earlier entry did not survive next to the new one.
    a.setActive(true);
    event.raise(1);
    EXPECT_EQ(gHeard, "sub1;");
    GameObject& b = engine.scene().createObject("B");
    b.addComponent<Subscriber>();
    engine.frame(1.0 / 60);
    EXPECT_EQ(event.size(), 2u);
    // Two entries are listed here, one for A and one for B. Dropping B's must leave A's alone,
    // hence a size of 1 and not 0.
    engine.scene().destroy(b);
    engine.frame(1.0 / 60);
    EXPECT_EQ(event.size(), 1u) << "dropped on destroy";
    engine.scene().destroy(a);
    engine.frame(1.0 / 60);
    EXPECT_TRUE(event.empty());
}

}  // namespace
}  // namespace snoozle::test
