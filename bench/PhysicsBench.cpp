/*
 * Times the engine's physics on settling boxes, falling chains and raycasts, then compares one
 * chain with the same chain built directly in Bullet. The settling and falling benchmarks load a
 * fresh scene for each iteration and leave the load and first frame untimed. The link constants
 * feed both chain builders, but mass, start position and floor size are written out in each and
 * have to be changed together for the ratio to mean anything. Logging is off while a benchmark
 * runs and is switched back on at its end.
 */
#include <benchmark/benchmark.h>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CharacterJoint.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace snoozle {
namespace {

// Passing exactly the fixed step as the frame time makes frame counts stand for step counts.
constexpr double kStep = Time::kFixedDeltaTime;
constexpr int kLinks = 11;
constexpr float kLinkLength = 0.5f;
constexpr float kLinkRadius = 0.1f;

void floorBox(Scene& s) {
    GameObject& floor = s.createObject("Floor");
    // The box is 1 high and centred at -0.5, which puts the floor's surface at y = 0.
    floor.transform().setPosition(Vec3(0, -0.5f, 0));
    floor.addComponent<BoxCollider>().setSize(Vec3(100, 1, 100));
}

// A ragdoll-like chain: capsules along x, each nested under the one before, tied by
// character joints at their shared ends.
void chain(Scene& s, const Vec3& start) {
    Transform* parent = nullptr;
    Rigidbody* previous = nullptr;
    for (int i = 0; i < kLinks; ++i) {
        GameObject& link = s.createObject("Link" + std::to_string(i), parent);
        // Set in world space, because each link is a child of the one before and a local offset
        // would add up along the chain.
        link.transform().setPosition(start + Vec3(float(i) * kLinkLength, 0, 0));
        auto& capsule = link.addComponent<CapsuleCollider>();
        capsule.setDirection(0);
        capsule.setRadius(kLinkRadius);
        // At 0.48 long and 0.5 apart, neighbouring capsules start with a gap of 0.02 instead of
        // touching.
        capsule.setHeight(kLinkLength - 0.02f);
        link.addComponent<Rigidbody>().setMass(2);
        if (previous) {
            auto& joint = link.addComponent<CharacterJoint>();
            // The anchor is the point halfway to the previous link: 0.25 back from this link's
            // centre. The first link has no previous body and stays unjointed, so the whole chain
            // falls freely.
            joint.setAnchor(Vec3(-kLinkLength / 2, 0, 0));
            joint.setConnectedBody(previous);
        }
        previous = link.getComponent<Rigidbody>();
        parent = &link.transform();
    }
}

// Runs `steps` physics steps of a freshly loaded scene per iteration; reports steps per second.
template <class Build>
void stepsOfFreshScene(benchmark::State& state, Build build, int steps) {
    Log::setEnabled(false);
    Engine engine;
    // The engine is reused but the scene is not: without the reload, later iterations would time
    // bodies that have already come to rest.
    for (auto _ : state) {
        state.PauseTiming();
        engine.loadScene(build);
        engine.frame(kStep);
        state.ResumeTiming();
        for (int i = 0; i < steps; ++i)
            engine.frame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * steps);
    Log::setEnabled(true);
}

void BM_PhysicsBoxesSettle(benchmark::State& state) {
    auto build = [](Scene& s) {
        floorBox(s);
        for (int i = 0; i < 200; ++i) {
            GameObject& box = s.createObject("Box");
            // Two layers of 10 by 10, spaced 1.1 apart. Box 137, for example, is in column 7, row
            // 3 of the upper layer: x = 2.7, y = 1.7, z = -1.7.
            box.transform().setPosition(Vec3(float(i % 10) * 1.1f - 5, 0.6f + float(i / 100) * 1.1f,
                                             float(i / 10 % 10) * 1.1f - 5));
            box.addComponent<BoxCollider>();
            box.addComponent<Rigidbody>();
        }
    };
    stepsOfFreshScene(state, build, 150);  // 3 s: they land, settle and fall asleep
}
BENCHMARK(BM_PhysicsBoxesSettle)->Unit(benchmark::kMillisecond);

void BM_PhysicsRagdollChains(benchmark::State& state) {
    auto build = [](Scene& s) {
        floorBox(s);
        // Chains lie 0.6 apart in z and cycle through start heights 1, 1.5, 2 and 2.5, so they do
        // not all land at once.
        for (int c = 0; c < 20; ++c)
            chain(s, Vec3(-3, 1 + float(c % 4) * 0.5f, float(c) * 0.6f - 6));
    };
    stepsOfFreshScene(state, build, 100);
}
BENCHMARK(BM_PhysicsRagdollChains)->Unit(benchmark::kMillisecond);

void BM_PhysicsRaycasts(benchmark::State& state) {
    Log::setEnabled(false);
    Engine engine;
    engine.loadScene([](Scene& s) {
        Random::seed(7);
        for (int i = 0; i < 500; ++i) {
            GameObject& go = s.createObject("Thing");
            go.transform().setPosition(Vec3(Random::range(-50.0f, 50.0f),
                                            Random::range(0.0f, 10.0f),
                                            Random::range(-50.0f, 50.0f)));
            // Odd indices become boxes and even ones spheres, 250 of each.
            if (i % 2)
                go.addComponent<BoxCollider>().setSize(Vec3(Random::range(0.5f, 3.0f)));
            else
                go.addComponent<SphereCollider>().setRadius(Random::range(0.3f, 1.5f));
        }
    });
    engine.frame(kStep);
    // Seeding again keeps the rays the same even if the scene above changes how many numbers it
    // draws.
    Random::seed(11);
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 10000; ++i)
        rays.emplace_back(Vec3(Random::range(-50.0f, 50.0f), 5, Random::range(-50.0f, 50.0f)),
                          Vec3(Random::range(-1.0f, 1.0f), Random::range(-0.3f, 0.3f),
                               Random::range(-1.0f, 1.0f)));
    int hits = 0;
    for (auto _ : state)
        for (const auto& [origin, dir] : rays)
            hits += Physics::raycast(origin, dir, 100).has_value();
    // Using the total keeps the compiler from dropping the raycasts as unused work.
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * int64_t(rays.size()));
    Log::setEnabled(true);
}
BENCHMARK(BM_PhysicsRaycasts)->Unit(benchmark::kMillisecond);

// The same chain in a Bullet world with nothing of ours around it.
struct BareChain {
    // The world keeps pointers to these four objects, so they must be declared before it and
    // outlive it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(50, 0.5f, 50)};
    // Bullet's capsule height leaves out the round caps: 0.48 - 0.2 = 0.28 between the cap
    // centres, for the same overall length of 0.48 as the engine's links.
    btCapsuleShapeX linkShape{kLinkRadius, kLinkLength - 0.02f - 2 * kLinkRadius};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btRigidBody>> links;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;

    BareChain() {
        world.setGravity(btVector3(0, -9.81f, 0));
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addCollisionObject(&floor);
        btVector3 inertia;
        linkShape.calculateLocalInertia(2, inertia);
        for (int i = 0; i < kLinks; ++i) {
            // With no motion state, the body takes its start position from m_startWorldTransform.
            btRigidBody::btRigidBodyConstructionInfo info(2, nullptr, &linkShape, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(-3 + float(i) * kLinkLength, 1, 0));
            links.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(links.back().get());
            if (i == 0) continue;
            // Both frames name the same point, one from each body: for links 1 and 0 it is -2.5 -
            // 0.25 and -3 + 0.25, both -2.75. The joint therefore starts without any error to
            // correct.
            btTransform a(btQuaternion::getIdentity(), btVector3(-kLinkLength / 2, 0, 0));
            btTransform b(btQuaternion::getIdentity(), btVector3(kLinkLength / 2, 0, 0));
            auto j = std::make_unique<btGeneric6DofSpring2Constraint>(*links[size_t(i)],
                                                                      *links[size_t(i) - 1], a, b);
            // Equal lower and upper limits lock an axis. Axes 0 to 2 are the translations, which
            // holds the ends together; 3 to 5 are rotations, limited in radians.
            for (int axis = 0; axis < 3; ++axis)
                j->setLimit(axis, 0, 0);
            j->setLimit(3, -0.35f, 1.22f);
            j->setLimit(4, -0.7f, 0.7f);
            j->setLimit(5, -0.7f, 0.7f);
            // The true turns off collision between the two linked bodies.
            world.addConstraint(j.get(), true);
            joints.push_back(std::move(j));
        }
    }
    ~BareChain() {
        // The links and joints are destroyed before the world, as they are declared after it, so
        // it must let go of them first. Joints go before the bodies they refer to.
        for (auto& j : joints)
            world.removeConstraint(j.get());
        for (auto& l : links)
            world.removeRigidBody(l.get());
        world.removeCollisionObject(&floor);
    }
};

// One chain falling onto the floor for 100 steps, through our components (the frame's physics
// phase) and bare, in the same run; the ratio is our cost over Bullet's.
void BM_PhysicsChainOverhead(benchmark::State& state) {
    Log::setEnabled(false);
    using Clock = std::chrono::steady_clock;
    constexpr int kSteps = 100;
    double ours = 0, bare = 0;
    Engine engine;
    auto build = [](Scene& s) {
        floorBox(s);
        chain(s, Vec3(-3, 1, 0));
    };
    for (auto _ : state) {
        engine.loadScene(build);
        engine.frame(0);  // loads without stepping
        // Only the physics phase of each frame: the rest of the frame is not physics' cost.
        double phaseMs = 0;
        // The physics time is read after every frame because it is summed here, in milliseconds.
        for (int i = 0; i < kSteps; ++i) {
            engine.frame(kStep);
            phaseMs += engine.stats().physicsMs;
        }
        // Built anew for each iteration, and before the clock starts, so its setup is not counted.
        BareChain bullet;
        auto t2 = Clock::now();
        // Zero substeps makes Bullet advance by exactly the given time in one step, with no time
        // carried over or interpolated.
        for (int i = 0; i < kSteps; ++i)
            bullet.world.stepSimulation(btScalar(kStep), 0, btScalar(kStep));
        auto t3 = Clock::now();
        // Converts milliseconds to microseconds, the unit bare is already in.
        ours += phaseMs * 1000;
        bare += std::chrono::duration<double, std::micro>(t3 - t2).count();
    }
    // Counters are per step, so 10 iterations divide by 1000. The benchmark's own time also covers
    // loading and both simulations; compare the counters instead.
    const double n = double(state.iterations()) * kSteps;
    state.counters["ours_us_per_step"] = ours / n;
    state.counters["bullet_us_per_step"] = bare / n;
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
    Log::setEnabled(true);
}
BENCHMARK(BM_PhysicsChainOverhead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace snoozle
