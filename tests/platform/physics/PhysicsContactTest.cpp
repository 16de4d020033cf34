#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Time.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsScene.hpp"

namespace snoozle::test {
namespace {

using Events = std::vector<std::string>;

// Moves its object along +x at a steady speed by writing the transform every frame.
class Mover : public Component {
    SNOOZLE_COMPONENT(Mover, Component)
  public:
    // In units per second: 2 gives 0.04 per frame at kStep.
    float speed = 2;
    // The Time::time() value in seconds after which the object stands still.
    float until = 1;
    void onFrame() override {
        // Stopping lets the pushed ball get away from the mover, which the exit event depends on.
        if (Time::time() <= until)
            transform().translate(Vec3(speed * Time::deltaTime(), 0, 0), Space::World);
    }
};

class PhysicsContactTest : public PhysicsFixture {};

TEST_F(PhysicsContactTest, AKinematicMoverPushesADynamicBodyAndBothSeeEnterAndExit) {
    load([](Scene& s) {
        GameObject& mover = makeBox(s, "Mover", Vec3(0, 1, 0), Vec3(1.0f), 1);
        // A kinematic body isn't driven by forces, so the transform writes of Mover alone decide
        // its path.
        mover.getComponent<Rigidbody>()->setKinematic(true);
        mover.addComponent<Mover>();
        mover.addComponent<ContactLog>();
        // The faces start 1.6 - 0.5 - 0.5 = 0.6 apart, so at speed 2 the mover reaches the ball
        // after about 0.3 s, well within its run.
        GameObject& ball = makeSphere(s, "Ball", Vec3(1.6f, 1, 0), 0.5f, 1);
        ball.getComponent<Rigidbody>()->setUseGravity(false);
        ball.addComponent<ContactLog>();
    });
    engine.runFrames(150, kStep);  // the mover runs for 1 s, the ball flies on
    Rigidbody& ball = get<Rigidbody>(engine, "Ball");
    EXPECT_GT(ball.velocity().x, 1.0f);
    EXPECT_GT(object(engine, "Ball").transform().position().x, 4.0f);
    EXPECT_EQ(get<ContactLog>(engine, "Mover").events, (Events{"enter:Ball", "exit:Ball"}));
    EXPECT_EQ(get<ContactLog>(engine, "Ball").events, (Events{"enter:Mover", "exit:Mover"}));
    // The ball's report: the mover came at it from -x, touching on its left side.
    const Collision& hit = get<ContactLog>(engine, "Ball").collisions.at(0);
    // The mover is only ever moved through its transform, so this speed has to come from its
    // change of position. In the ball's report it is positive along x, the way the mover travels.
    EXPECT_GT(hit.relativeVelocity.x, 1.0f);
    ASSERT_FALSE(hit.contacts.empty());
    // The normal points from the other object towards the one that gets the report.
    EXPECT_GT(hit.contacts[0].normal.x, 0.9f);
    EXPECT_NEAR(hit.contacts[0].point.x, object(engine, "Ball").transform().position().x, 10.0f);
    // The report names the other side's body, not the ball's own.
    EXPECT_EQ(hit.rigidbody.get(), &get<Rigidbody>(engine, "Mover"));
    EXPECT_EQ(hit.tag(), "Untagged");
}

TEST_F(PhysicsContactTest, AStaticTriggerReportsEnterAndExitOnDisableReenableAndDeactivation) {
    load([](Scene& s) {
        GameObject& zone = makeBox(s, "Zone", Vec3(0.0f), Vec3(4.0f));
        zone.getComponent<BoxCollider>()->setTrigger(true);
        zone.addComponent<ContactLog>();
        // The ball starts in the middle of the zone and has no gravity, so it stays inside and
        // only the switches below can end the overlap.
        GameObject& ball = makeSphere(s, "Ball", Vec3(0.0f), 0.5f, 1);
        ball.getComponent<Rigidbody>()->setUseGravity(false);
        ball.addComponent<ContactLog>();
    });
    engine.runFrames(3, kStep);
    ContactLog& zone = get<ContactLog>(engine, "Zone");
    ContactLog& ball = get<ContactLog>(engine, "Ball");
    EXPECT_EQ(zone.events, (Events{"triggerEnter:Ball"}));
    EXPECT_EQ(ball.events, (Events{"triggerEnter:Zone"}));
    EXPECT_GT(zone.stays, 0);

    // Disabling the ball's collider: exit at once, for both (the ball's object is still on).
    get<SphereCollider>(engine, "Ball").setEnabled(false);
    // No frame has run since the collider was disabled, so the exit must have been sent within
    // that call.
    EXPECT_EQ(zone.events, (Events{"triggerEnter:Ball", "triggerExit:Ball"}));
    EXPECT_EQ(ball.events, (Events{"triggerEnter:Zone", "triggerExit:Zone"}));
    engine.runFrames(3, kStep);
    // Later steps must not report the same exit a second time.
    EXPECT_EQ(zone.events.size(), 2u);

    // Re-enabled inside the zone: a new enter.
    get<SphereCollider>(engine, "Ball").setEnabled(true);
    // Unlike the exit, the new enter is only looked for after physics has stepped.
    engine.runFrames(2, kStep);
    EXPECT_EQ(zone.events.back(), "triggerEnter:Ball");

    // Deactivating the ball: the zone hears the exit; the inactive ball hears nothing.
    const size_t ballEvents = ball.events.size();
    object(engine, "Ball").setActive(false);
    EXPECT_EQ(zone.events.back(), "triggerExit:Ball");
    EXPECT_EQ(ball.events.size(), ballEvents);
    engine.runFrames(3, kStep);
    EXPECT_EQ(zone.events.back(), "triggerExit:Ball");

    // Back on, then destroyed: enter, then exit when the destruction happens.
    object(engine, "Ball").setActive(true);
    engine.runFrames(2, kStep);
    EXPECT_EQ(zone.events.back(), "triggerEnter:Ball");
    // After the next frame the ball is gone, so its log reference must not be used any more; from
    // here only the zone's log is read.
    engine.scene().destroy(object(engine, "Ball"));
    engine.frame(kStep);
    EXPECT_EQ(zone.events.back(), "triggerExit:Ball");
    // Three rounds of enter and exit, ended in turn by disabling the collider, deactivating the
    // object and destroying it.
    const Events expected = {"triggerEnter:Ball", "triggerExit:Ball",  "triggerEnter:Ball",
                             "triggerExit:Ball",  "triggerEnter:Ball", "triggerExit:Ball"};
    EXPECT_EQ(zone.events, expected);
}

TEST_F(PhysicsContactTest, TheLayerMatrixKeepsLayersApartAndALayerChangeActsAtOnce) {
    load([](Scene& s) {
        makeFloor(s);
        makeBox(s, "Box", Vec3(0, 1, 0), Vec3(1.0f), 1).addComponent<ContactLog>();
    });
    // Box and floor are both still on layer 0, so blocking 8 against 0 changes nothing until the
    // box moves to layer 8.
    Physics::setLayerCollision(8, 0, false);
    engine.runFrames(60, kStep);
    Transform& box = object(engine, "Box").transform();
    EXPECT_NEAR(box.position().y, 0.5f, 0.02f);  // resting on the floor
    EXPECT_EQ(get<ContactLog>(engine, "Box").events, (Events{"enter:Floor"}));
    object(engine, "Box").setLayer(8);
    engine.runFrames(30, kStep);
    // In 0.6 s of free fall the box drops about 1.8 from its rest height of 0.5.
    EXPECT_LT(box.position().y, 0.0f);  // dropped through
    EXPECT_EQ(get<ContactLog>(engine, "Box").events, (Events{"enter:Floor", "exit:Floor"}));
    // Asked in the opposite order to the call that set it: the matrix holds for a pair of layers
    // either way round.
    EXPECT_FALSE(Physics::layersCollide(0, 8));
    EXPECT_TRUE(Physics::layersCollide(0, 9));
}

TEST_F(PhysicsContactTest, CollidersToldToIgnoreEachOtherNeverTouchUntilToldAgain) {
    load([](Scene& s) {
        makeFloor(s);
        makeBox(s, "Box", Vec3(0, 0.5f, 0), Vec3(1.0f), 1).addComponent<ContactLog>();
        GameObject& zone = makeBox(s, "Zone", Vec3(0, -3, 0), Vec3(2.0f));
        zone.getComponent<BoxCollider>()->setTrigger(true);
        zone.addComponent<ContactLog>();
    });
    engine.runFrames(10, kStep);
    BoxCollider& box = get<BoxCollider>(engine, "Box");
    EXPECT_EQ(get<ContactLog>(engine, "Box").events, (Events{"enter:Floor"}));
    box.ignore(get<BoxCollider>(engine, "Floor"));
    box.ignore(get<BoxCollider>(engine, "Zone"));
    EXPECT_TRUE(get<BoxCollider>(engine, "Zone").ignores(box));  // both ways
    engine.runFrames(70, kStep);
    // It fell through the floor and the trigger below without a word from the trigger.
    EXPECT_LT(object(engine, "Box").transform().position().y, -4.0f);
    EXPECT_EQ(get<ContactLog>(engine, "Box").events, (Events{"enter:Floor", "exit:Floor"}));
    EXPECT_TRUE(get<ContactLog>(engine, "Zone").events.empty());
    // Told to touch again, the trigger hears the box that sits inside it.
    box.ignore(get<BoxCollider>(engine, "Zone"), false);
    object(engine, "Box").transform().setPosition(Vec3(0, -3, 0));
    get<Rigidbody>(engine, "Box").setUseGravity(false);
    get<Rigidbody>(engine, "Box").setVelocity(Vec3(0.0f));
    engine.runFrames(3, kStep);
    EXPECT_EQ(get<ContactLog>(engine, "Zone").events, (Events{"triggerEnter:Box"}));
}

// Every callback of the scene in one list, in the order they come.
std::vector<std::string> gOrder;
class OrderLog : public Component {
    SNOOZLE_COMPONENT(OrderLog, Component)
  public:
    void onCollisionEnter(const Collision& c) override { note("enter", c.gameObject->name()); }
    void onCollisionStay(const Collision& c) override { note("stay", c.gameObject->name()); }
    void onCollisionExit(const Collision& c) override { note("exit", c.gameObject->name()); }
    void onTriggerEnter(Collider& c) override { note("tenter", c.name()); }
    void onTriggerExit(Collider& c) override { note("texit", c.name()); }

  private:
    void note(const char* kind, const std::string& other) {
        gOrder.push_back(name() + ":" + kind + ":" + other);
    }
};

// Takes the floor's collider away when something first lands on it.
class FloorBreaker : public Component {
    SNOOZLE_COMPONENT(FloorBreaker, Component)
  public:
    void onCollisionEnter(const Collision&) override {
        if (Collider* c = gameObject().getComponent<Collider>()) c->setEnabled(false);
    }
};

TEST_F(PhysicsContactTest, CallbacksComeInPairOrderToTheColliderThenItsBodyAndSkipDroppedPairs) {
    gOrder.clear();
    load([](Scene& s) {
        makeFloor(s).addComponent<OrderLog>();
        // A body whose box collider sits on a child of the body's object.
        GameObject& body = s.createObject("Body");
        body.transform().setPosition(Vec3(0, 0.249f, 0));
        body.addComponent<Rigidbody>();
        body.addComponent<OrderLog>();
        makeBox(s, "Part", Vec3(0, 0.249f, 0), Vec3(0.5f), 0, &body.transform())
            .addComponent<OrderLog>();
        makeSphere(s, "Ball", Vec3(3, 0.499f, 0), 0.5f, 1).addComponent<OrderLog>();
        GameObject& zone = makeBox(s, "Zone", Vec3(3, 0.5f, 0), Vec3(0.4f));
        zone.getComponent<BoxCollider>()->setTrigger(true);
        zone.addComponent<OrderLog>();
        makeBox(s, "Drop", Vec3(-3, 1, 0), Vec3(0.5f), 1).addComponent<OrderLog>();
        makeBox(s, "Late", Vec3(-5, 1, 0), Vec3(0.5f), 1).addComponent<OrderLog>();
    });
    // Pairs in registration order (Floor-Part, Floor-Ball, Ball-Zone); each pair's first
    // collider, then the other; a party's collider object, then its body's object.
    const Events first = {"Floor:enter:Part", "Part:enter:Floor", "Body:enter:Floor",
                          "Floor:enter:Ball", "Ball:enter:Floor", "Ball:tenter:Zone",
                          "Zone:tenter:Ball"};
    EXPECT_EQ(gOrder, first);
    gOrder.clear();
    engine.frame(kStep);
    const Events second = {"Floor:stay:Part", "Part:stay:Floor", "Body:stay:Floor",
                           "Floor:stay:Ball", "Ball:stay:Floor"};
    EXPECT_EQ(gOrder, second);

    // Drop and Late land in the same step; the floor drops its collider on the first landing:
    // every partner hears the exit at once, and Late's enter, later in the list, never comes.
    object(engine, "Floor").addComponent<FloorBreaker>();
    for (int i = 0;
         i < 60 && std::find(gOrder.begin(), gOrder.end(), "Floor:enter:Drop") == gOrder.end();
         ++i) {
        gOrder.clear();
        engine.frame(kStep);
    }
    const Events broken = {"Floor:stay:Part", "Part:stay:Floor", "Body:stay:Floor",
                           "Floor:stay:Ball", "Ball:stay:Floor", "Floor:enter:Drop",
                           "Floor:exit:Part", "Part:exit:Floor", "Body:exit:Floor",
                           "Floor:exit:Ball", "Ball:exit:Floor", "Floor:exit:Drop",
                           "Drop:exit:Floor", "Floor:exit:Late", "Late:exit:Floor",
                           // The landing's other party still hears the enter it was given.
                           "Drop:enter:Floor"};
    EXPECT_EQ(gOrder, broken);
}

}  // namespace
}  // namespace snoozle::test
