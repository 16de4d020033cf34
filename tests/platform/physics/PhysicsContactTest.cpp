#include <gtest/gtest.h>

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
    float speed = 2;
    float until = 1;
    void onFrame() override {
        if (Time::time() <= until)
            transform().translate(Vec3(speed * Time::deltaTime(), 0, 0), Space::World);
    }
};

class PhysicsContactTest : public PhysicsFixture {};

TEST_F(PhysicsContactTest, AKinematicMoverPushesADynamicBodyAndBothSeeEnterAndExit) {
    load([](Scene& s) {
        GameObject& mover = makeBox(s, "Mover", Vec3(0, 1, 0), Vec3(1.0f), 1);
        mover.getComponent<Rigidbody>()->setKinematic(true);
        mover.addComponent<Mover>();
        mover.addComponent<ContactLog>();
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
    EXPECT_GT(hit.relativeVelocity.x, 1.0f);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_GT(hit.contacts[0].normal.x, 0.9f);
    EXPECT_NEAR(hit.contacts[0].point.x, object(engine, "Ball").transform().position().x, 10.0f);
    EXPECT_EQ(hit.rigidbody.get(), &get<Rigidbody>(engine, "Mover"));
    EXPECT_EQ(hit.tag(), "Untagged");
}

TEST_F(PhysicsContactTest, AStaticTriggerReportsEnterAndExitOnDisableReenableAndDeactivation) {
    load([](Scene& s) {
        GameObject& zone = makeBox(s, "Zone", Vec3(0.0f), Vec3(4.0f));
        zone.getComponent<BoxCollider>()->setTrigger(true);
        zone.addComponent<ContactLog>();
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
    EXPECT_EQ(zone.events, (Events{"triggerEnter:Ball", "triggerExit:Ball"}));
    EXPECT_EQ(ball.events, (Events{"triggerEnter:Zone", "triggerExit:Zone"}));
    engine.runFrames(3, kStep);
    EXPECT_EQ(zone.events.size(), 2u);

    // Re-enabled inside the zone: a new enter.
    get<SphereCollider>(engine, "Ball").setEnabled(true);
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
    engine.scene().destroy(object(engine, "Ball"));
    engine.frame(kStep);
    EXPECT_EQ(zone.events.back(), "triggerExit:Ball");
    const Events expected = {"triggerEnter:Ball", "triggerExit:Ball",  "triggerEnter:Ball",
                             "triggerExit:Ball",  "triggerEnter:Ball", "triggerExit:Ball"};
    EXPECT_EQ(zone.events, expected);
}

TEST_F(PhysicsContactTest, TheLayerMatrixKeepsLayersApartAndALayerChangeActsAtOnce) {
    load([](Scene& s) {
        makeFloor(s);
        makeBox(s, "Box", Vec3(0, 1, 0), Vec3(1.0f), 1).addComponent<ContactLog>();
    });
    Physics::setLayerCollision(8, 0, false);
    engine.runFrames(60, kStep);
    Transform& box = object(engine, "Box").transform();
    EXPECT_NEAR(box.position().y, 0.5f, 0.02f);  // resting on the floor
    EXPECT_EQ(get<ContactLog>(engine, "Box").events, (Events{"enter:Floor"}));
    object(engine, "Box").setLayer(8);
    engine.runFrames(30, kStep);
    EXPECT_LT(box.position().y, 0.0f);  // dropped through
    EXPECT_EQ(get<ContactLog>(engine, "Box").events, (Events{"enter:Floor", "exit:Floor"}));
    EXPECT_FALSE(Physics::layersCollide(0, 8));
    EXPECT_TRUE(Physics::layersCollide(0, 9));
}

}  // namespace
}  // namespace snoozle::test
