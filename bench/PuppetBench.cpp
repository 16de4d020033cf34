/*
 * Measures what a simulated puppet costs per frame against the same set of bodies stepped by
 * Bullet alone. Each iteration loads a scene, lets the puppet settle, records where its bodies
 * are, times a run of engine frames and then times as many steps in a plain world built at those
 * positions. The results are counters in microseconds per frame, because the loop's own time also
 * includes loading, settling and building.
 */
#include <benchmark/benchmark.h>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "../tests/platform/rig/RagdollFixture.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/rig/FullBodyIK.hpp"

namespace snoozle {
namespace {

constexpr double kStep = Time::kFixedDeltaTime;
constexpr int kFrames = 200;

// Stands in for an animator: swings the right arm a little every frame.
class ArmSwing : public Component {
    SNOOZLE_COMPONENT(ArmSwing, Component)
  public:
    void onFrame() override {
        // The angle swings between -70 and -10 and repeats after about 126 frames (2 * pi / 0.05),
        // so the 200 timed frames cover roughly one and a half swings.
        phase_ += 0.05f;
        arm_->setLocalRotation(math::euler(-40 + 30 * std::sin(phase_), 0, 0));
    }
    void onStart() override { arm_ = test::findBelow(transform(), "RightUpperArm"); }

  private:
    Transform* arm_ = nullptr;
    float phase_ = 0;
};

void puppetScene(Scene& s) {
    test::buildFloor(s);
    GameObject& rig = test::buildRig(s);
    rig.addComponent<ArmSwing>();
    FullBodyIK& ik = rig.addComponent<FullBodyIK>();
    GameObject& goal = s.createObject("Goal");
    goal.transform().setPosition({-0.35f, 1.3f, 0.3f});
    ik.effector(EffectorId::LeftHand).target = Ref<Transform>(goal.transform());
    ik.effector(EffectorId::LeftHand).positionWeight = 1;
    test::buildPuppet(s, rig).pinWeight = 0.5f;
}

// The puppet's bodies and joints in a Bullet world with nothing of ours around them.
struct BareRagdoll {
    // Members are destroyed in reverse order, so the declarations must stay as they are: the world
    // goes before the solver, broadphase and dispatcher it points to, joints before bodies, and
    // bodies before shapes.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(10, 0.5f, 10)};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;

    /// Bodies at the bone positions (origins), their centres of mass at the capsule centres.
    explicit BareRagdoll(const std::vector<Vec3>& origins) {
        world.setGravity(btVector3(0, -9.81f, 0));
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addCollisionObject(&floor);
        const auto& parts = test::ragdollParts();
        for (size_t i = 0; i < parts.size(); ++i)
            addBody(parts[i], origins[i]);
        // A parent is searched only among the earlier parts, so the list must name parents before
        // their children; a part without a parent gets no joint. The anchor is the child's origin
        // seen from the parent's centre of mass: heights of 1.4 for the child, 1.0 for the parent
        // and 0.1 for its centre give 0.3.
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t p = 0; p < i && parts[i].parent; ++p)
                if (std::string_view(parts[p].bone) == parts[i].parent)
                    addJoint(i, p, origins[i] - (origins[p] + parts[p].center));
    }
    void addBody(const test::RagdollPart& part, const Vec3& origin) {
        // Bullet's capsule height leaves out the two end caps: height 0.4 with radius 0.05 gives a
        // straight part of 0.3.
        const float straight = part.height - 2 * part.radius;
        if (part.direction == 0)
            shapes.push_back(std::make_unique<btCapsuleShapeX>(part.radius, straight));
        else
            shapes.push_back(std::make_unique<btCapsuleShape>(part.radius, straight));
        btVector3 inertia;
        shapes.back()->calculateLocalInertia(part.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(part.mass, nullptr, shapes.back().get(),
                                                      inertia);
        info.m_friction = 0.6f;
        const Vec3 com = origin + part.center;
        info.m_startWorldTransform.setOrigin(btVector3(com.x, com.y, com.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
    void addJoint(size_t child, size_t parent, const Vec3& anchorInParent) {
        const Vec3 c = test::ragdollParts()[child].center;
        // Body frames sit at the centre of mass, so the negated centre leads back to the child's
        // bone origin, where the joint turns.
        btTransform a(btQuaternion::getIdentity(), btVector3(-c.x, -c.y, -c.z));
        btTransform b(btQuaternion::getIdentity(),
                      btVector3(anchorInParent.x, anchorInParent.y, anchorInParent.z));
        auto j =
            std::make_unique<btGeneric6DofSpring2Constraint>(*bodies[child], *bodies[parent], a, b);
        // Equal lower and upper limits lock an axis, which holds the three linear ones together;
        // the angular limits below are in radians, about 80 and 45 degrees.
        for (int axis = 0; axis < 3; ++axis)
            j->setLimit(axis, 0, 0);
        j->setLimit(3, -1.4f, 1.4f);
        j->setLimit(4, -0.79f, 0.79f);
        j->setLimit(5, -0.79f, 0.79f);
        // The flag turns off collisions between the two linked bodies.
        world.addConstraint(j.get(), true);
        joints.push_back(std::move(j));
    }
    ~BareRagdoll() {
        for (auto& j : joints)
            world.removeConstraint(j.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        world.removeCollisionObject(&floor);
    }
};

// One alive puppet (11 bodies) on an animated rig with IK: whole frames with one physics step
// each (bodies, muscles and pins, animation stand-in, IK, mapping), against the same bodies
// stepped in a bare Bullet world in the same run.
void BM_PuppetFrame(benchmark::State& state) {
    Log::setEnabled(false);
    using Clock = std::chrono::steady_clock;
    double ours = 0, bare = 0, physics = 0, rig = 0;
    Engine engine;
    for (auto _ : state) {
        engine.loadScene(puppetScene);
        engine.frame(0);
        engine.runFrames(50, kStep);  // settled on its feet
        std::vector<Vec3> origins;
        // BareRagdoll pairs these with ragdollParts() by index, so the muscles must come in the
        // same order and be at least as many.
        for (const Muscle& m : engine.scene().findFirst<PhysicsPuppet>()->muscles())
            origins.push_back(m.body->transform().position());
        const auto t0 = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            engine.frame(kStep);
            physics += engine.stats().physicsMs;
            rig += engine.stats().rigMs;
        }
        const auto t1 = Clock::now();
        // Built between the two timed spans so that its set-up counts for neither.
        BareRagdoll bullet(origins);
        const auto t2 = Clock::now();
        // With zero substeps Bullet advances once by exactly the time given, without its
        // fixed-step accumulator.
        for (int i = 0; i < kFrames; ++i)
            bullet.world.stepSimulation(btScalar(kStep), 0, btScalar(kStep));
        const auto t3 = Clock::now();
        ours += std::chrono::duration<double, std::micro>(t1 - t0).count();
        bare += std::chrono::duration<double, std::micro>(t3 - t2).count();
    }
    const double n = double(state.iterations()) * kFrames;
    state.counters["puppet_frame_us"] = ours / n;
    // The stats are summed in milliseconds: a total of 40 over one iteration of 200 frames becomes
    // 200 us.
    state.counters["physics_phase_us"] = physics * 1000 / n;
    state.counters["solve_phase_us"] = rig * 1000 / n;
    state.counters["bare_bullet_step_us"] = bare / n;
    Log::setEnabled(true);
}
BENCHMARK(BM_PuppetFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace snoozle
