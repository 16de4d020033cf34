/*
 * Checks how rigid bodies move under gravity, pushes, explosions, transform writes and parenting,
 * and that a whole simulation repeats bit for bit. Each test builds its scene through load(),
 * which already runs one physics step, then finds objects by name, acts on them and steps the
 * engine. Expected values are worked out by hand from the fixed step of 0.02 s, so the number of
 * frames run is part of each expectation.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Time.hpp"
#include "platform/physics/PhysicsScene.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace snoozle::test {
namespace {

class PhysicsBodyTest : public PhysicsFixture {};

// The unit box starts with its centre at 3 and the floor's top is at 0, so it drops 2.5 m in about
// 0.7 s and rests with its centre at half its height, 0.5.
TEST_F(PhysicsBodyTest, AFallingBoxLandsOnTheFloorAndFallsAsleep) {
    load([](Scene& s) {
        makeFloor(s);
        makeBox(s, "Box", Vec3(0, 3, 0), Vec3(1.0f), 1);
    });
    Rigidbody& body = get<Rigidbody>(engine, "Box");
    engine.runFrames(100, kStep);  // 2 s: long enough to land
    EXPECT_NEAR(object(engine, "Box").transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    engine.runFrames(200, kStep);  // resting bodies go to sleep after 2 s of stillness
    EXPECT_TRUE(body.isSleeping());
    EXPECT_NEAR(object(engine, "Box").transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(object(engine, "Box").transform().position().x, 0.0f, 0.01f);
}

struct ForceCase {
    ForceMode mode;
    float mass;
    // Force and Impulse divide by the mass, and Force and Acceleration also multiply by the step.
    // With mass 4, Force gives 10 * 0.02 / 4 = 0.05, Acceleration 0.2, Impulse 2.5 and
    // VelocityChange 10.
    float expectedDv;  // for a push of 10 along x
};

TEST_F(PhysicsBodyTest, ForceModesChangeVelocityByTheirRule) {
    const float dt = Time::kFixedDeltaTime;
    const ForceCase cases[] = {
        {ForceMode::Force, 1, 10 * dt},        {ForceMode::Force, 4, 10 * dt / 4},
        {ForceMode::Acceleration, 1, 10 * dt}, {ForceMode::Acceleration, 4, 10 * dt},
        {ForceMode::Impulse, 1, 10},           {ForceMode::Impulse, 4, 2.5f},
        {ForceMode::VelocityChange, 1, 10},    {ForceMode::VelocityChange, 4, 10},
    };
    load([&](Scene& s) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            // Unit boxes 3 apart cannot touch, so each case is measured alone.
            GameObject& go = makeBox(s, "B" + std::to_string(i), Vec3(float(i) * 3, 5, 0),
                                     Vec3(1.0f), cases[i].mass);
            // Gravity goes off before load() runs its first step; otherwise the y velocity could
            // not stay at zero.
            go.getComponent<Rigidbody>()->setUseGravity(false);
        }
    });
    for (size_t i = 0; i < std::size(cases); ++i) {
        Rigidbody& rb = get<Rigidbody>(engine, "B" + std::to_string(i));
        rb.addForce(Vec3(10, 0, 0), cases[i].mode);
        rb.addTorque(Vec3(0, 10, 0), cases[i].mode);
    }
    // Force and Acceleration act over the time of a step, so the expected values hold for one step
    // only.
    engine.frame(kStep);  // exactly one physics step
    for (size_t i = 0; i < std::size(cases); ++i) {
        Rigidbody& rb = get<Rigidbody>(engine, "B" + std::to_string(i));
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_NEAR(rb.velocity().x, cases[i].expectedDv, 1e-4f);
        EXPECT_NEAR(rb.velocity().y, 0, 1e-6f);
        // Torque follows the same rule with the inertia (a unit cube: m / 6) for the mass.
        float inertiaScale =
            (cases[i].mode == ForceMode::Force || cases[i].mode == ForceMode::Impulse) ? 6 : 1;
        // An instant torque is already in the velocity when the step applies drag, hence the
        // division. Impulse with mass 4 gives 2.5 * 6 / 1.001, about 14.99, while Force with mass
        // 1 gives 0.2 * 6 = 1.2 undamped.
        float expectedW = cases[i].expectedDv * inertiaScale / (1 + 0.05f * dt);
        if (cases[i].mode == ForceMode::Force || cases[i].mode == ForceMode::Acceleration)
            expectedW = cases[i].expectedDv * inertiaScale;  // drag acts before the push
        // The tolerance scales with the expected value because the cases run from 0.2 up to about
        // 60.
        EXPECT_NEAR(rb.angularVelocity().y, expectedW, expectedW * 2e-3f);
    }
}

TEST_F(PhysicsBodyTest, ForcesOnKinematicBodiesAreIgnoredAndGoingKinematicStopsTheBody) {
    load([](Scene& s) {
        GameObject& go = makeBox(s, "B", Vec3(0, 5, 0), Vec3(1.0f), 1);
        go.getComponent<Rigidbody>()->setUseGravity(false);
    });
    Rigidbody& rb = get<Rigidbody>(engine, "B");
    rb.setVelocity(Vec3(1, 0, 0));
    // The switch itself must clear the velocity, since it is read back before another frame runs.
    rb.setKinematic(true);
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));
    // This push must be dropped, not kept for later: if it were stored, the x velocity would show
    // it once the body is dynamic again.
    rb.addForce(Vec3(100, 0, 0), ForceMode::VelocityChange);
    engine.frame(kStep);
    EXPECT_EQ(object(engine, "B").transform().position(), Vec3(0, 5, 0));
    rb.setKinematic(false);
    rb.addForce(Vec3(0, 0, 3), ForceMode::VelocityChange);  // acts right after the switch
    engine.frame(kStep);
    EXPECT_NEAR(rb.velocity().z, 3, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 0, 1e-6f);
}

TEST_F(PhysicsBodyTest, ExplosionForceFallsOffLinearlyToTheRadius) {
    // With strength 30 and radius 3 these give 25, 15, 5 and 0. The distance counts to the body's
    // centre, and VelocityChange leaves the mass of 2 out.
    const float distances[] = {0.5f, 1.5f, 2.5f, 3.5f};
    load([&](Scene& s) {
        for (size_t i = 0; i < std::size(distances); ++i) {
            GameObject& go = makeBox(s, "B" + std::to_string(i),
                                     Vec3(distances[i], 0, float(i) * 10), Vec3(0.2f), 2);
            go.getComponent<Rigidbody>()->setUseGravity(false);
        }
        GameObject& up = makeBox(s, "Up", Vec3(1, 0, 50), Vec3(0.2f), 2);
        up.getComponent<Rigidbody>()->setUseGravity(false);
    });
    for (size_t i = 0; i < std::size(distances); ++i)
        get<Rigidbody>(engine, "B" + std::to_string(i))
            .addExplosionForce(30, Vec3(0, 0, float(i) * 10), 3, 0, ForceMode::VelocityChange);
    // Lowering the centre by 1 along y tilts the push 45 degrees upwards.
    get<Rigidbody>(engine, "Up")
        .addExplosionForce(30, Vec3(0, 0, 50), 3, 1, ForceMode::VelocityChange);
    // No frame runs between the explosions and these reads, so the new velocity has to be visible
    // at once.
    for (size_t i = 0; i < std::size(distances); ++i) {
        Vec3 v = get<Rigidbody>(engine, "B" + std::to_string(i)).velocity();
        float expected = distances[i] < 3 ? 30 * (1 - distances[i] / 3) : 0;
        EXPECT_NEAR(v.x, expected, 1e-4f) << "distance " << distances[i];
        EXPECT_NEAR(v.y, 0, 1e-5f);
    }
    // The lowered centre changes only the direction. The strength still uses the true distance of
    // 1, giving 30 * 2 / 3 = 20, or about 14.1 along each of x and y.
    Vec3 v = get<Rigidbody>(engine, "Up").velocity();
    EXPECT_NEAR(glm::length(v), 30 * (1 - 1.0f / 3), 1e-3f);
    EXPECT_NEAR(v.x, v.y, 1e-4f);
}

TEST_F(PhysicsBodyTest, WritingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
    load([](Scene& s) {
        GameObject& go = makeBox(s, "B", Vec3(0, 5, 0), Vec3(1.0f), 1);
        go.getComponent<Rigidbody>()->setUseGravity(false);
    });
    Rigidbody& rb = get<Rigidbody>(engine, "B");
    rb.setVelocity(Vec3(1, 0, 0));
    // The next step must start from the written position and then add 1 * 0.02, which gives 10.02.
    // A lost write would leave the body near x = 0.02 and y = 5.
    object(engine, "B").transform().setPosition(Vec3(10, 0, 0));
    engine.frame(kStep);
    EXPECT_NEAR(object(engine, "B").transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(object(engine, "B").transform().position().y, 0, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);
}

TEST_F(PhysicsBodyTest, BodiesUnderMovingParentsWriteTheirWorldPoseBack) {
    load([](Scene& s) {
        GameObject& parent = s.createObject("Parent");
        parent.transform().setPosition(Vec3(5, 0, 0));
        // The turn and the scale make world and local poses differ, so a world pose stored as a
        // local one would show up as a wrong position.
        parent.transform().setRotation(math::euler(0, 90, 0));
        parent.transform().setLocalScale(Vec3(2.0f));
        makeBox(s, "Child", Vec3(5, 10, 0), Vec3(0.5f), 1, &parent.transform());
    });
    Transform& child = object(engine, "Child").transform();
    Transform& parent = object(engine, "Parent").transform();
    // Taken after load(), so the first step's fall is already in it. The next ten steps add
    // roughly 0.25 m.
    const float y0 = child.position().y;
    engine.runFrames(10, kStep);
    // Free fall in world space, whatever the parent's pose: x and z stay, y drops.
    EXPECT_NEAR(child.position().x, 5, 1e-4f);
    EXPECT_LT(child.position().y, y0 - 0.1f);
    // Moving the parent carries the body along (the child's world pose is the parent's business).
    const Vec3 before = child.position();
    parent.translate(Vec3(0, 0, 3), Space::World);
    engine.frame(kStep);
    EXPECT_NEAR(child.position().z, before.z + 3, 1e-3f);
    EXPECT_NEAR(child.position().x, before.x, 1e-3f);
}

// Positions and rotations of every object, as raw bytes.
std::vector<float> snapshot(Engine& e) {
    // Seven floats per object in the scene's visiting order, so two snapshots compare only when
    // both scenes list their objects alike.
    std::vector<float> out;
    e.scene().forEachObject([&](GameObject& g) {
        Vec3 p = g.transform().position();
        Quat q = g.transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    });
    return out;
}

// Every pose and mass comes from the index alone, so each call builds the same scene. The offsets
// and tilts make the boxes knock into each other as they fall, which gives any difference in
// solving order a chance to grow.
void pile(Scene& s) {
    makeFloor(s);
    for (int i = 0; i < 40; ++i) {
        GameObject& go =
            makeBox(s, "B" + std::to_string(i),
                    Vec3(float(i % 4) * 0.6f, 1 + float(i) * 0.7f, float(i % 3) * 0.4f),
                    Vec3(0.5f, 0.4f, 0.6f), 1 + float(i % 5));
        go.transform().setRotation(math::euler(float(i) * 7, float(i) * 13, 0));
    }
}

TEST_F(PhysicsBodyTest, TheSameSceneRunTwiceGivesBitIdenticalTransforms) {
    std::vector<float> runs[2];
    for (auto& run : runs) {
        load(pile);
        // A frame of 1/60 s is shorter than the 0.02 s step, so frames and steps do not line up
        // one to one and the timing between them must repeat as well.
        engine.runFrames(150, 1.0 / 60);
        run = snapshot(engine);
    }
    // Must stop the test on a mismatch, because memcmp reads the first run's length from both
    // buffers.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    EXPECT_EQ(std::memcmp(runs[0].data(), runs[1].data(), runs[0].size() * sizeof(float)), 0);
    // The pile really moved (a frozen world would pass trivially).
    load(pile);
    EXPECT_NE(snapshot(engine), runs[0]);
}

}  // namespace
}  // namespace snoozle::test
