/*
 * Checks that joints hold bodies in place, let go when told to, and change their limits while the
 * scene runs. Each test builds bodies tied by a joint, drives them with gravity, a push or a
 * torque over many fixed steps, and compares poses within a small tolerance, since a solved joint
 * gives a little.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/FixedJoint.hpp"
#include "platform/physics/PhysicsScene.hpp"

namespace snoozle::test {
namespace {

class PhysicsJointTest : public PhysicsFixture {};

TEST_F(PhysicsJointTest, AFixedJointHoldsABodyAndLetsGoWhenConnectedToNone) {
    load([](Scene& s) {
        GameObject& anchor = makeBox(s, "Anchor", Vec3(0, 5, 0), Vec3(1.0f), 1);
        anchor.getComponent<Rigidbody>()->setKinematic(true);
        // The unit boxes have a gap of 0.5 between them, so contact cannot carry the weight and
        // only the joint can.
        GameObject& weight = makeBox(s, "Weight", Vec3(1.5f, 5, 0), Vec3(1.0f), 1);
        weight.addComponent<FixedJoint>().setConnectedBody(anchor.getComponent<Rigidbody>());
    });
    Transform& weight = object(engine, "Weight").transform();
    engine.runFrames(50, kStep);  // 1 s hanging sideways off the anchor
    EXPECT_NEAR(weight.position().x, 1.5f, 0.05f);
    EXPECT_NEAR(weight.position().y, 5.0f, 0.05f);
    EXPECT_LT(math::angle(weight.rotation(), math::identity()), 3.0f);
    FixedJoint& joint = get<FixedJoint>(engine, "Weight");
    EXPECT_TRUE(joint.isConstraining());
    // Connecting to none releases this joint; it does not pin the body to the world where it is,
    // as the fall below shows.
    joint.setConnectedBody(nullptr);
    engine.runFrames(25, kStep);  // 0.5 s of free fall: 1.2 m
    EXPECT_FALSE(joint.isConstraining());
    EXPECT_LT(weight.position().y, 4.0f);
}

TEST_F(PhysicsJointTest, AFixedJointKeepsTwoFlyingBodiesTogether) {
    load([](Scene& s) {
        // B comes first in scene order, so its joint waits for A's body to go live.
        GameObject& b = makeBox(s, "B", Vec3(0, 5, 1.5f), Vec3(0.5f), 1);
        GameObject& a = makeBox(s, "A", Vec3(0, 5, 0), Vec3(0.5f), 2);
        b.addComponent<FixedJoint>().setConnectedBody(a.getComponent<Rigidbody>());
    });
    // Only A is pushed, so B moves along just through the joint. A's mass of 2 at 3 m/s shared
    // over a total of 3 gives the pair 2 m/s along x, about 1.6 m in 0.8 s.
    get<Rigidbody>(engine, "A").addForce(Vec3(3, 4, 0), ForceMode::VelocityChange);
    get<Rigidbody>(engine, "A").addTorque(Vec3(0, 2, 0), ForceMode::VelocityChange);
    engine.runFrames(40, kStep);
    const Transform& a = object(engine, "A").transform();
    const Transform& b = object(engine, "B").transform();
    EXPECT_GT(a.position().x, 1.0f);                                // they flew
    EXPECT_GT(math::angle(a.rotation(), math::identity()), 20.0f);  // and turned
    EXPECT_NEAR(math::distance(a.position(), b.position()), 1.5f, 0.03f);
    EXPECT_LT(math::angle(a.rotation(), b.rotation()), 2.0f);
}

// Rotation about the world x axis in degrees (the door turns about x only).
float angleAboutX(const Quat& q) {
    // A turn by t about x has q.x = sin(t / 2) and q.w = cos(t / 2), so 90 degrees has both at
    // 0.707 and reads back as 90.
    return glm::degrees(2 * std::atan2(q.x, q.w));
}

TEST_F(PhysicsJointTest, ConfigurableAngularMotionSwitchesFromLockedToLimitedToFreeAtRunTime) {
    load([](Scene& s) {
        GameObject& door = makeBox(s, "Door", Vec3(0, 3, 0), Vec3(0.2f, 2, 1), 1);
        door.getComponent<Rigidbody>()->setUseGravity(false);
        auto& j = door.addComponent<ConfigurableJoint>();  // tied to the world at its centre
        for (int axis = 0; axis < 6; ++axis)
            j.setMotion(axis, JointMotion::Locked);
        // The limits are set while the axis is still locked and must not loosen it; they count
        // only once the motion becomes Limited.
        j.setAngularXLimits(-30, 30);
    });
    Rigidbody& door = get<Rigidbody>(engine, "Door");
    ConfigurableJoint& joint = get<ConfigurableJoint>(engine, "Door");
    // Gives the torque again before each frame to keep the push steady, then returns the angle
    // reached. The door keeps its pose and spin between calls, so the order of the calls below
    // matters.
    auto push = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            door.addTorque(Vec3(20, 0, 0));
            engine.frame(kStep);
        }
        return angleAboutX(object(engine, "Door").transform().rotation());
    };
    EXPECT_NEAR(push(50), 0.0f, 0.5f);
    joint.setAngularXMotion(JointMotion::Limited);
    EXPECT_NEAR(push(100), 30.0f, 2.0f);  // stops at the authored limit
    joint.setAngularXMotion(JointMotion::Free);
    // The door starts from about 30 degrees. Its inertia about x is (2 * 2 + 1 * 1) / 12 = 0.417,
    // so a torque of 20 turns it roughly 60 degrees further in ten steps.
    EXPECT_GT(push(10), 45.0f);
    // Position stays pinned throughout.
    EXPECT_NEAR(glm::length(object(engine, "Door").transform().position() - Vec3(0, 3, 0)), 0,
                0.02f);
}

}  // namespace
}  // namespace snoozle::test
