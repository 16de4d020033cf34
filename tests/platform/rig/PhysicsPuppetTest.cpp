#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/rig/FullBodyIK.hpp"
#include "platform/rig/PhysicsPuppet.hpp"
#include "platform/rig/RagdollFixture.hpp"

namespace snoozle::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Stands in for an animator: raises the right arm forward and bends the left elbow every frame.
class ArmPose : public Component {
    SNOOZLE_COMPONENT(ArmPose, Component)
  public:
    float raise = 60;
    void onFrame() override {
        findBelow(transform(), "RightUpperArm")->setLocalRotation(math::euler(-raise, 0, 0));
        findBelow(transform(), "LeftLowerArm")->setLocalRotation(math::euler(-50, 0, 0));
    }
};

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct Pose {
    Vec3 position;
    Quat rotation;
    bool operator==(const Pose&) const = default;
};

class PhysicsPuppetTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::setTimeScale(1); }
    void TearDown() override { Time::setTimeScale(1); }

    /// Loads floor, rig and puppet; the rig is posed by ArmPose and solved by IK when asked.
    void load(bool posed = false, bool ik = false) {
        engine.loadScene([posed, ik](Scene& s) {
            buildFloor(s);
            GameObject& rig = buildRig(s);
            if (posed) rig.addComponent<ArmPose>();
            if (ik) rig.addComponent<FullBodyIK>();
            buildPuppet(s, rig);
            s.createObject("Goal").transform().setPosition({0.35f, 1.3f, 0.35f});
        });
        engine.frame(kFrame);
        puppet = engine.scene().findFirst<PhysicsPuppet>();
        rig = &engine.scene().findObject("Rig")->transform();
    }
    /// Runs for seconds of simulated time at the current time scale.
    void simulate(float seconds) {
        const double perFrame = kFrame * std::max(Time::timeScale(), 1e-3f);
        engine.runFrames(int(std::ceil(seconds / perFrame)), kFrame);
    }
    Rigidbody& body(const char* name) { return *puppet->muscle(name)->body; }
    Transform& bone(const char* name) { return *findBelow(*rig, name); }
    /// The bodies' poses, in muscle order.
    std::vector<Pose> bodyPoses() {
        std::vector<Pose> out;
        for (const Muscle& m : puppet->muscles())
            out.push_back({m.body->transform().position(), m.body->transform().rotation()});
        return out;
    }
    /// Largest distance (m) and angle (degrees) between a body and its bone.
    std::pair<float, float> worstTracking() {
        float d = 0, a = 0;
        for (const Muscle& m : puppet->muscles()) {
            d = std::max(d, math::distance(m.body->transform().position(), m.target->position()));
            a = std::max(a, math::angle(m.body->transform().rotation(), m.target->rotation()));
        }
        return {d, a};
    }
    /// Largest linear and angular speed of any body.
    std::pair<float, float> fastest() {
        float v = 0, w = 0;
        for (const Muscle& m : puppet->muscles()) {
            v = std::max(v, glm::length(m.body->velocity()));
            w = std::max(w, glm::length(m.body->angularVelocity()));
        }
        return {v, w};
    }
    bool allFinite() {
        for (const Muscle& m : puppet->muscles()) {
            const Transform& t = m.body->transform();
            const Quat q = t.rotation();
            if (!finite(t.position()) || !finite(Vec3(q.x, q.y, q.z)) || !std::isfinite(q.w) ||
                !finite(m.body->velocity()) || !finite(m.body->angularVelocity()))
                return false;
        }
        return true;
    }

    Engine engine;
    PhysicsPuppet* puppet = nullptr;
    Transform* rig = nullptr;
};

TEST_F(PhysicsPuppetTest, MusclesAreTheBodiesInSceneOrderFollowingTheBonesOfTheirNames) {
    load();
    const auto& parts = ragdollParts();
    ASSERT_EQ(puppet->muscles().size(), parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const Muscle& m = puppet->muscles()[i];
        EXPECT_EQ(m.name, parts[i].bone);
        EXPECT_EQ(m.body->gameObject().name(), parts[i].bone);
        EXPECT_EQ(m.target.get(), findBelow(*rig, parts[i].bone));
        EXPECT_EQ(m.pinWeight, 1);
        EXPECT_EQ(m.muscleWeight, 1);
        EXPECT_NE(m.joint() == nullptr, parts[i].parent != nullptr);
    }
    EXPECT_EQ(puppet->muscle("Head"), &puppet->muscles()[2]);
    EXPECT_EQ(puppet->muscle("Tail"), nullptr);
    EXPECT_EQ(puppet->state, PuppetState::Alive);
    EXPECT_EQ(puppet->pinWeight, 1);
    EXPECT_EQ(puppet->muscleWeight, 1);
    EXPECT_EQ(puppet->mappingWeight, 1);
}

TEST_F(PhysicsPuppetTest, AliveWithFullPinFollowsTheAnimatedPose) {
    load(/*posed=*/true);
    puppet->mappingWeight = 0;  // the bones keep showing the animated pose
    simulate(2);
    const auto [distance, angle] = worstTracking();
    EXPECT_LT(distance, 0.03f);
    EXPECT_LT(angle, 5.0f);
    // The raised arm really is up: its elbow is in front of the shoulder.
    EXPECT_GT(body("RightLowerArm").transform().position().z, 0.2f);
    const auto [v, w] = fastest();
    EXPECT_LT(v, 0.05f);
    EXPECT_LT(w, 0.2f);
}

TEST_F(PhysicsPuppetTest, MusclesAloneKeepTheLimbsInTheAnimatedPoseAsTheBodyFalls) {
    load(/*posed=*/true);
    puppet->mappingWeight = 0;
    puppet->pinWeight = 0;
    simulate(0.4f);
    // Nothing holds the body up, but each limb keeps its pose relative to its parent.
    EXPECT_LT(body("Hips").transform().position().y, 0.9f);
    const Quat bodies = glm::inverse(body("RightUpperArm").transform().rotation()) *
                        body("RightLowerArm").transform().rotation();
    const Quat bones =
        glm::inverse(bone("RightUpperArm").rotation()) * bone("RightLowerArm").rotation();
    EXPECT_LT(math::angle(bodies, bones), 8.0f);
    const Quat elbow = glm::inverse(body("LeftUpperArm").transform().rotation()) *
                       body("LeftLowerArm").transform().rotation();
    EXPECT_NEAR(math::angle(elbow, math::identity()), 50.0f, 8.0f);
}

TEST_F(PhysicsPuppetTest, DeadCollapsesJointedAndComesToRest) {
    load();
    const std::vector<Pose> rest = bodyPoses();
    puppet->setState(PuppetState::Dead);
    simulate(4);
    EXPECT_LT(body("Hips").transform().position().y, 0.4f);
    EXPECT_LT(body("Head").transform().position().y, 0.4f);
    const auto [v, w] = fastest();
    EXPECT_LT(v, 0.05f);
    EXPECT_LT(w, 0.3f);
    // Still jointed: each child body's origin stays at its anchor on the parent.
    const auto& parts = ragdollParts();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].parent) continue;
        const Muscle& m = puppet->muscles()[i];
        const size_t up = size_t(m.parent());
        const Transform& child = m.body->transform();
        const Transform& parent = puppet->muscles()[up].body->transform();
        const Vec3 anchor =
            parent.position() + parent.rotation() * (rest[i].position - rest[up].position);
        EXPECT_LT(math::distance(child.position(), anchor), 0.02f) << m.name;
    }
}

class PuppetMappingTest : public PhysicsPuppetTest, public ::testing::WithParamInterface<float> {};

TEST_P(PuppetMappingTest, BonesBlendFromTheAnimatedToThePhysicalPoseWithoutFeedback) {
    load();
    std::vector<Pose> animated, animatedLocal;
    for (const Muscle& m : puppet->muscles()) {
        animated.push_back({m.target->position(), m.target->rotation()});
        animatedLocal.push_back({m.target->localPosition(), m.target->localRotation()});
    }
    puppet->setState(PuppetState::Dead);
    puppet->mappingWeight = 0;
    simulate(1.5f);
    const float w = GetParam();
    puppet->mappingWeight = w;
    for (int frame = 0; frame < 30; ++frame) {
        engine.frame(kFrame);
        for (size_t i = 0; i < animated.size(); ++i) {
            const Muscle& m = puppet->muscles()[i];
            SCOPED_TRACE(m.name);
            const Transform& b = m.body->transform();
            const Quat rotation = math::slerp(animated[i].rotation, b.rotation(), w);
            ASSERT_LT(math::angle(m.target->rotation(), rotation), 0.1f);
            const Vec3 position = glm::mix(animated[i].position, b.position(), w);
            if (m.parent() < 0) {  // placed
                ASSERT_LT(math::distance(m.target->position(), position), 1e-4f);
            } else {  // carried by its parent bone at the animated length, where its joint is
                ASSERT_EQ(m.target->localPosition(), animatedLocal[i].position);
                // Between the ends a carried bone swings on an arc, not along the straight
                // line between the two poses, so only the ends are checked in world space.
                if (w == 0 || w == 1) {
                    ASSERT_LT(math::distance(m.target->position(), position), 0.01f);
                }
            }
        }
    }
    // Back at weight 0 the bones show the animated pose again: nothing stuck to them.
    puppet->mappingWeight = 0;
    engine.frame(kFrame);
    for (size_t i = 0; i < animated.size(); ++i) {
        const Transform& t = *puppet->muscles()[i].target;
        EXPECT_EQ(t.localPosition(), animatedLocal[i].position);
        EXPECT_EQ(t.localRotation(), animatedLocal[i].rotation);
        EXPECT_LT(math::distance(t.position(), animated[i].position), 1e-5f);
    }
}

TEST_F(PhysicsPuppetTest, ABoneWhoseJointIsGoneIsPlacedAtItsBody) {
    load();
    puppet->setState(PuppetState::Dead);
    engine.scene().destroy(*puppet->muscle("LeftLowerArm")->joint());
    // Thrown away from the shoulder: free of its joint, nothing brings it back.
    body("LeftLowerArm").setVelocity({4, 3, 0});
    simulate(1);
    const Transform& arm = body("LeftLowerArm").transform();
    EXPECT_GT(math::distance(arm.position(), body("LeftUpperArm").transform().position()), 0.35f);
    EXPECT_LT(math::distance(bone("LeftLowerArm").position(), arm.position()), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Weights, PuppetMappingTest, ::testing::Values(0.0f, 0.5f, 1.0f));

TEST_F(PhysicsPuppetTest, MappingNeverChangesWhatTheBodiesDo) {
    // Same run with the bones showing the physical pose or not: with IK on a posed rig and a
    // loose pin (so bodies and bones differ), the bodies must move bit for bit the same.
    std::vector<std::vector<Pose>> runs;
    for (float mapping : {0.0f, 1.0f}) {
        load(/*posed=*/true, /*ik=*/true);
        FullBodyIK& ik = *rig->gameObject().getComponent<FullBodyIK>();
        ik.effector(EffectorId::LeftHand).target =
            Ref<Transform>(engine.scene().findObject("Goal")->transform());
        ik.effector(EffectorId::LeftHand).positionWeight = 1;
        puppet->mappingWeight = mapping;
        puppet->pinWeight = 0.3f;
        simulate(1.5f);
        runs.push_back(bodyPoses());
    }
    EXPECT_EQ(runs[0], runs[1]);
    // And the left hand went for the IK goal: the forearm points at it.
    const Transform& forearm = body("LeftLowerArm").transform();
    const Vec3 goal = engine.scene().findObject("Goal")->transform().position();
    EXPECT_LT(math::distance(forearm.position(), goal), 0.45f);
}

TEST_F(PhysicsPuppetTest, StateChangesTakeEffectAtOnceAndKeepTheWeights) {
    load();
    puppet->pinWeight = 0.25f;
    puppet->muscleWeight = 1.5f;  // stored as written, clamped when used
    puppet->mappingWeight = -0.5f;
    puppet->muscle("Head")->pinWeight = 0.3f;
    puppet->muscle("Head")->muscleWeight = 0.7f;
    for (PuppetState s : {PuppetState::Dead, PuppetState::Frozen, PuppetState::Alive,
                          PuppetState::Frozen, PuppetState::Dead}) {
        puppet->setState(s);
        EXPECT_EQ(puppet->state, s);
        EXPECT_EQ(body("Chest").isKinematic(), s == PuppetState::Frozen);
        engine.frame(kFrame);
        EXPECT_EQ(puppet->pinWeight, 0.25f);
        EXPECT_EQ(puppet->muscleWeight, 1.5f);
        EXPECT_EQ(puppet->mappingWeight, -0.5f);
        EXPECT_EQ(puppet->muscle("Head")->pinWeight, 0.3f);
        EXPECT_EQ(puppet->muscle("Head")->muscleWeight, 0.7f);
    }
    // Written as a field (as scene data or a tween would), the state applies at the next step.
    puppet->state = PuppetState::Frozen;
    engine.frame(kFrame);
    EXPECT_TRUE(body("Chest").isKinematic());
}

TEST_F(PhysicsPuppetTest, FrozenBodiesHoldTheirPoseAndThawAsTheyWere) {
    load();
    body("Head").setKinematic(true);  // the game's own choice, which the puppet keeps
    puppet->setState(PuppetState::Dead);
    for (const Muscle& m : puppet->muscles())
        m.body->setVelocity({0, 3, 1});
    simulate(0.2f);  // thrown up
    puppet->setState(PuppetState::Frozen);
    const std::vector<Pose> held = bodyPoses();
    simulate(1);
    EXPECT_EQ(bodyPoses(), held);
    for (const Muscle& m : puppet->muscles())
        EXPECT_TRUE(m.body->isKinematic()) << m.name;
    puppet->setState(PuppetState::Dead);
    EXPECT_TRUE(body("Head").isKinematic());
    EXPECT_FALSE(body("Hips").isKinematic());
    body("Head").setKinematic(false);
    const float before = body("Hips").transform().position().y;
    simulate(0.3f);
    EXPECT_LT(body("Hips").transform().position().y, before - 0.05f);  // falling on
}

TEST_F(PhysicsPuppetTest, AStateChangeFromDeadBackToAliveStandsUpAgain) {
    load();
    puppet->setState(PuppetState::Dead);
    simulate(0.4f);
    puppet->setState(PuppetState::Alive);
    puppet->mappingWeight = 0;
    simulate(2);
    EXPECT_LT(worstTracking().first, 0.03f);
}

// What the game may do to a live puppet, at a time scale: the puppet must stay finite and
// calm and find its pose again.
struct Disturbance {
    const char* name;
    void (*apply)(PhysicsPuppet&, Engine&);
};

void kick(PhysicsPuppet& p, Engine&) {
    p.muscle("Hips")->body->setVelocity({30, 10, 0});
    p.muscle("RightLowerArm")->body->setAngularVelocity({80, 0, 40});
}

void runSeconds(Engine& e, float seconds) {
    const double perFrame = kFrame * std::max(Time::timeScale(), 1e-3f);
    e.runFrames(int(std::ceil(seconds / perFrame)), kFrame);
}

void holdKinematic(PhysicsPuppet& p, Engine& e) {
    Rigidbody& arm = *p.muscle("RightUpperArm")->body;
    arm.setKinematic(true);
    arm.transform().setPosition(arm.transform().position() + Vec3(0.2f, 0.1f, 0));
    runSeconds(e, 0.5f);
    arm.setKinematic(false);
}

void switchJointMotions(PhysicsPuppet& p, Engine& e) {
    for (JointMotion motion : {JointMotion::Free, JointMotion::Locked, JointMotion::Limited}) {
        for (const Muscle& m : p.muscles())
            if (auto* j = dynamic_cast<ConfigurableJoint*>(m.joint()))
                for (int axis = 3; axis < 6; ++axis)
                    j->setMotion(axis, motion);
        runSeconds(e, 0.3f);
    }
}

void destroyJoint(PhysicsPuppet& p, Engine& e) {
    e.scene().destroy(*p.muscle("LeftLowerArm")->joint());
    e.frame(kFrame);
    p.muscle("LeftLowerArm")->body->setVelocity({0, 5, 0});
}

void deactivate(PhysicsPuppet& p, Engine& e) {
    p.gameObject().setActive(false);
    runSeconds(e, 0.3f);
    p.gameObject().setActive(true);
}

const Disturbance kDisturbances[] = {
    {"Kick", kick},
    {"KinematicAndBack", holdKinematic},
    {"JointMotions", switchJointMotions},
    {"DestroyedJoint", destroyJoint},
    {"Deactivated", deactivate},
};

class PuppetRobustnessTest : public PhysicsPuppetTest,
                             public ::testing::WithParamInterface<std::tuple<Disturbance, float>> {
};

TEST_P(PuppetRobustnessTest, StaysFiniteAndCalmAndFindsThePoseAgain) {
    const auto [disturbance, scale] = GetParam();
    load(/*posed=*/true);
    puppet->mappingWeight = 0;
    Time::setTimeScale(scale);
    runSeconds(engine, 0.5f);
    disturbance.apply(*puppet, engine);
    float fastestSeen = 0;
    const double perFrame = kFrame * scale;
    const int frames = int(std::ceil(2.5 / perFrame));
    for (int i = 0; i < frames; ++i) {
        engine.frame(kFrame);
        ASSERT_TRUE(allFinite()) << "frame " << i;
        fastestSeen = std::max(fastestSeen, fastest().first);
    }
    EXPECT_LT(fastestSeen, 35.0f);
    const auto [v, w] = fastest();
    EXPECT_LT(v, 0.1f);
    EXPECT_LT(w, 1.0f);
    EXPECT_LT(worstTracking().first, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PuppetRobustnessTest,
                         ::testing::Combine(::testing::ValuesIn(kDisturbances),
                                            ::testing::Values(0.25f, 1.0f, 5.0f)),
                         [](const ::testing::TestParamInfo<PuppetRobustnessTest::ParamType>& info) {
                             const float scale = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "AtScale" +
                                    std::to_string(int(scale * 100));
                         });

TEST_F(PhysicsPuppetTest, TheSameRunGivesTheSameResult) {
    std::vector<std::vector<Pose>> runs;
    for (int run = 0; run < 2; ++run) {
        load(/*posed=*/true, /*ik=*/true);
        simulate(0.5f);
        kick(*puppet, engine);
        simulate(0.3f);
        puppet->setState(PuppetState::Dead);
        simulate(0.5f);
        puppet->setState(PuppetState::Alive);
        simulate(0.5f);
        runs.push_back(bodyPoses());
    }
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace snoozle::test
