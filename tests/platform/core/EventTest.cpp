/*
 * Checks how an event keeps and calls its subscribers: order, duplicates, changes made during a
 * raise, and receivers that have been destroyed. Two listener components and a free function
 * append to one global string, which each test compares with the exact expected sequence.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Event.hpp"

namespace snoozle::test {
namespace {

// Global because freeHandler has no object to write to; SetUp clears it for each test.
std::string gHeard;

// The raw pointers are filled in by the fixture after the scene exists. The handlers that ignore
// their int still need it to match Event<int>.
class Listener : public Component {
    SNOOZLE_COMPONENT(Listener, Component)
  public:
    Event<int>* event = nullptr;
    Listener* other = nullptr;
    void a(int v) { gHeard += name() + ".a" + std::to_string(v) + ";"; }
    void b(int v) { gHeard += name() + ".b" + std::to_string(v) + ";"; }
    void addOther(int) {
        gHeard += "add;";
        event->add<&Listener::a>(other);
    }
    void removeOther(int) {
        gHeard += "remove;";
        event->remove<&Listener::a>(other);
    }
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
        x->event = y->event = &event;
        x->other = y;
        y->other = x;
    }
    Engine engine;
    Event<int> event;
    Listener* x = nullptr;
    Listener* y = nullptr;
};

// The entries are X.a, Y.b, free, X.a, and removing X.a drops the last one. Dropping the first
// instead would give "Y.b1;free1;X.a1;".
TEST_F(EventTest, RaiseCallsInSubscriptionOrderAndRemoveTakesTheLastEqualEntry) {
    event.add<&Listener::a>(x);
    event.add<&Listener::b>(y);
    event.add<freeHandler>();
    event.add<&Listener::a>(x);
    event.remove<&Listener::a>(x);
    event.remove<&Listener::b>(x);  // not subscribed: nothing happens
    event.raise(1);
    EXPECT_EQ(gHeard, "X.a1;Y.b1;free1;");
    event.remove<freeHandler>();
    gHeard.clear();
    event.raise(2);
    EXPECT_EQ(gHeard, "X.a2;Y.b2;");
}

// In the first raise X.a still runs although it was just removed, and Y.a does not although it was
// just added. The second raise finds addOther, removeOther and Y.a; its own remove matches
// nothing, and the Y.a it adds again waits for a third raise.
TEST_F(EventTest, RaiseWorksOnASnapshot) {
    event.add<&Listener::addOther>(x);     // adds Y.a during the raise
    event.add<&Listener::removeOther>(y);  // removes X.a during the raise
    event.add<&Listener::a>(x);
    event.raise(1);
    EXPECT_EQ(gHeard, "add;remove;X.a1;") << "changes apply from the next raise";
    gHeard.clear();
    event.raise(2);
    EXPECT_EQ(gHeard, "add;remove;Y.a2;");
}

TEST_F(EventTest, DestroyedReceiversAreSkipped) {
    event.add<&Listener::a>(x);
    event.add<&Listener::a>(y);
    engine.scene().destroy(x->gameObject());
    // Destruction happens at the end of a frame, so without this one X would still be alive and
    // heard.
    engine.frame(1.0 / 60);
    event.raise(3);
    EXPECT_EQ(gHeard, "Y.a3;");
    EXPECT_EQ(event.size(), 2u) << "dead entries stay until removed";
}

}  // namespace
}  // namespace snoozle::test
