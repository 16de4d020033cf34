/*
 * Drives particle systems frame by frame and checks counts, timing, shapes and playback. Tests
 * mostly go through load, which builds a one-object scene, applies the test's settings and runs
 * the first frame, so their frame counts start from a system that is already one step old.
 * Particle counts are then compared with figures worked out from rate, burst and lifetime. Time
 * scale and random seed are global state, so the fixture resets both before each test to keep the
 * results repeatable.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace snoozle {
namespace {

constexpr double kDt = 1.0 / 60;

class RenderParticleSystemTest : public ::testing::Test {
  protected:
    // Both settings are static and outlive a test, so one that froze time or reseeded would
    // otherwise affect the next.
    RenderParticleSystemTest() {
        Time::setTimeScale(1);
        Random::seed(1);
    }

    // Loads a scene with one effect object configured by setup; returns its system.
    Ref<ParticleSystem> load(const std::function<void(ParticleSystem&)>& setup,
                             bool active = true) {
        Ref<ParticleSystem> ps;
        engine.loadScene([&](Scene& s) {
            GameObject& go = s.createObject("Effect");
            auto& p = go.addComponent<ParticleSystem>();
            // Quiet defaults: no steady emission, and a life of 5 s that outlasts most tests, so
            // counts come from bursts alone. They are set before setup runs, which lets a test
            // override them.
            p.rateOverTime = 0;
            p.startLifetime = FloatRange(5);
            setup(p);
            // Set after the component is configured, so an inactive effect goes through the same
            // setup as an active one.
            go.setActive(active);
            ps = &p;
        });
        // This frame fires the time-0 bursts. Later frame counts in the tests must add it: 28 more
        // frames make 29/60 s.
        engine.frame(kDt);
        return ps;
    }

    Engine engine;
};

TEST_F(RenderParticleSystemTest, BurstsEmitExactlyTheirCountAtTheirTime) {
    auto ps = load([](ParticleSystem& p) {
        p.bursts = {{0, 30}, {0.5f, 12}};
        p.duration = 1;
    });
    EXPECT_EQ(ps->particleCount(), 30) << "the time-0 burst comes with the first frame";
    engine.runFrames(28);  // t = 29/60 < 0.5
    EXPECT_EQ(ps->particleCount(), 30);
    // Reaches 31/60 s, past the second burst at 0.5 s, for 30 + 12 = 42 particles.
    engine.runFrames(2);
    EXPECT_EQ(ps->particleCount(), 42);
    // Ends at 91/60 s, beyond the 1 s duration but far short of the 5 s lifetime, so emission is
    // over while all 42 are still alive.
    engine.runFrames(60);
    EXPECT_EQ(ps->particleCount(), 42) << "a non-looping system bursts once";
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "until its particles have died";
}

TEST_F(RenderParticleSystemTest, MaxParticlesCapsEmission) {
    auto ps = load([](ParticleSystem& p) {
        p.bursts = {{0, 30}};
        p.maxParticles = 20;
    });
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(RenderParticleSystemTest, ParticlesDieAtTheirLifetime) {
    auto ps = load([](ParticleSystem& p) {
        p.bursts = {{0, 50}};
        // Emission ends after 0.1 s and the rate is zero, so nothing new appears and the count can
        // only fall in the loop below.
        p.duration = 0.1f;
        p.startLifetime = FloatRange(0.2f, 0.8f);
    });
    int last = ps->particleCount();
    ASSERT_EQ(last, 50);
    for (int f = 0; f < 40; ++f) {  // ages up to 0.67 s
        engine.frame(kDt);
        // Particles that have reached their lifetime must be gone by the time a frame ends, not
        // merely marked.
        for (const Particle& q : ps->particles())
            ASSERT_LT(q.age, q.lifetime);
        ASSERT_LE(ps->particleCount(), last);
        last = ps->particleCount();
    }
    EXPECT_GT(last, 0) << "the longest lives are not over yet";
    // Takes the oldest age past 0.8 s, the upper end of the lifetime range, so no particle can be
    // left.
    engine.runFrames(10);  // ages up to 0.83 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying()) << "a finished non-looping system stops by itself";
}

TEST_F(RenderParticleSystemTest, FixedLifetimeEndsOnTheFrameItIsReached) {
    auto ps = load([](ParticleSystem& p) {
        p.bursts = {{0, 5}};
        p.startLifetime = FloatRange(0.5f);
    });
    engine.runFrames(29);  // age 29/60
    EXPECT_EQ(ps->particleCount(), 5);
    // Checking at 29/60 and 31/60 steps over the exact 30/60, where float rounding could tip the
    // result either way.
    engine.runFrames(2);  // age 31/60
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderParticleSystemTest, LoopingSystemsEmitAtTheirRateAndBurstEveryCycle) {
    struct Case {
        float rate;
        int burst;
        int frames;
        int expected;
    };
    // Rate times seconds, plus one burst per cycle started. 180 frames are 3 s, so 20 x 3 = 60.
    // 150 frames are 2.5 s, so 50 plus bursts at 0, 1 and 2 s is 65. 210 frames are 3.5 s, so four
    // bursts of 7 give 28.
    const Case cases[] = {{20, 0, 180, 60}, {20, 5, 150, 65}, {0, 7, 210, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " burst " << c.burst);
        auto ps = load([&](ParticleSystem& p) {
            p.looping = true;
            p.duration = 1;
            p.rateOverTime = c.rate;
            // Nothing dies during the test, so the live count equals the total emitted.
            p.startLifetime = FloatRange(100);
            if (c.burst) p.bursts = {{0, c.burst}};
        });
        // One frame fewer, because load has already run the first.
        engine.runFrames(c.frames - 1);
        // One particle of slack covers an emission that rounding moves just across the last frame.
        EXPECT_NEAR(ps->particleCount(), c.expected, 1);
        EXPECT_TRUE(ps->isEmitting());
    }
}

TEST_F(RenderParticleSystemTest, ClearEmptiesStopEndsEmissionAndPlayRestarts) {
    auto ps = load([](ParticleSystem& p) {
        p.looping = true;
        p.rateOverTime = 60;
    });
    // Half a second at 60 per second gives about 30, so the bound of 20 leaves ample room.
    engine.runFrames(30);
    ASSERT_GT(ps->particleCount(), 20);
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    engine.runFrames(30);
    EXPECT_GT(ps->particleCount(), 20) << "clearing does not stop emission";

    // The whole test lasts about 2 s against a lifetime of 5 s, so no particle expires and the
    // count after stop can be compared exactly.
    const int before = ps->particleCount();
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    engine.runFrames(30);
    EXPECT_EQ(ps->particleCount(), before) << "stopped: live particles stay, none are added";
    ps->play();
    engine.runFrames(30);
    EXPECT_GT(ps->particleCount(), before);
}

TEST_F(RenderParticleSystemTest, PlayingAgainWhilePlayingDoesNotRestart) {
    auto ps = load([](ParticleSystem& p) { p.bursts = {{0, 10}}; });
    // The first frame has already fired the burst. A restart here would fire it again and leave 20
    // particles instead of 10.
    ps->play();
    engine.frame(kDt);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(RenderParticleSystemTest, ActivationPlaysAndDeactivationClears) {
    auto ps = load([](ParticleSystem& p) { p.bursts = {{0, 10}}; }, false);
    engine.runFrames(5);
    EXPECT_FALSE(ps->isPlaying());
    // Asked explicitly, not through activation: the request is dropped while the object is
    // inactive.
    ps->play();
    EXPECT_FALSE(ps->isPlaying()) << "an inactive effect does not play";

    ps->gameObject().setActive(true);
    // Activation starts playback at once, but the burst arrives only with the next simulated
    // frame.
    EXPECT_TRUE(ps->isPlaying());
    engine.frame(kDt);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->gameObject().setActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject().setActive(true);
    engine.frame(kDt);
    // Ten and not twenty: deactivation removed the old particles and the clock went back to zero,
    // so the time-0 burst fires afresh.
    EXPECT_EQ(ps->particleCount(), 10) << "reactivating replays from the start";

    ps->playOnAwake = false;
    ps->gameObject().setActive(false);
    ps->gameObject().setActive(true);
    EXPECT_FALSE(ps->isPlaying()) << "without play-on-awake activation only shows it";
}

TEST_F(RenderParticleSystemTest, CopiesPlayWhenInstantiated) {
    auto ps = load([](ParticleSystem& p) {
        p.bursts = {{0, 15}};
        p.playOnAwake = true;
    });
    // The source is left stopped and empty, so whatever the copy does comes from its own
    // play-on-awake and not from inherited playback state.
    ps->stop();
    ps->clear();
    GameObject& copy =
        engine.scene().instantiate(ps->gameObject(), Vec3(0, 1.5f, 0), math::identity());
    auto* c = copy.getComponent<ParticleSystem>();
    EXPECT_TRUE(c->isPlaying());
    engine.runFrames(2);
    EXPECT_EQ(c->particleCount(), 15);
    // Starting the copy must not wake the object it was made from.
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderParticleSystemTest, PlayReachesChildSystems) {
    Ref<ParticleSystem> parent, child;
    engine.loadScene([&](Scene& s) {
        GameObject& a = s.createObject("Confetti");
        GameObject& b = s.createObject("Sparkles", &a.transform());
        for (GameObject* g : {&a, &b}) {
            auto& p = g->addComponent<ParticleSystem>();
            // Neither system may start by itself; otherwise the child's particles would not prove
            // that play() on the parent reached it.
            p.playOnAwake = false;
            p.rateOverTime = 0;
            p.bursts = {{0, 4}};
        }
        parent = a.getComponent<ParticleSystem>();
        child = b.getComponent<ParticleSystem>();
    });
    engine.frame(kDt);
    parent->play();
    engine.frame(kDt);
    EXPECT_EQ(parent->particleCount(), 4);
    EXPECT_EQ(child->particleCount(), 4);
    // Clearing passes down to children just as playing does.
    parent->clear();
    EXPECT_EQ(child->particleCount(), 0);
}

// Flattens each particle to seven floats so that two runs can be compared exactly with vector
// equality. Position is complete, while velocity and colour are sampled by their x component only.
std::vector<float> snapshot(const ParticleSystem& ps) {
    std::vector<float> out;
    for (const Particle& p : ps.particles())
        out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.velocity.x, p.size,
                               p.color.x, p.lifetime});
    return out;
}

TEST_F(RenderParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    const auto run = [this](std::uint32_t seed, bool extraSystemFirst) {
        // Seeded before the scene is built, so everything the systems draw while being created and
        // run follows from the seed.
        Random::seed(seed);
        Ref<ParticleSystem> ps;
        engine.loadScene([&](Scene& s) {
            auto setup = [](ParticleSystem& p) {
                p.shape = EmitterShape::Sphere;
                p.startSpeed = FloatRange(1, 4);
                p.startSize = FloatRange(0.1f, 0.3f);
                p.startLifetime = FloatRange(1, 2);
                p.startColor = ColorRange(Vec4(1, 0, 0, 1), Vec4(0, 0, 1, 1));
                p.bursts = {{0, 40}};
                p.rateOverTime = 30;
            };
            ps = &s.createObject("Dust").addComponent<ParticleSystem>();
            setup(*ps);
            // Given the same settings but created second, so it draws random numbers in the same
            // frames as the system under test.
            if (extraSystemFirst) setup(s.createObject("Other").addComponent<ParticleSystem>());
        });
        // A third of a second is less than the shortest lifetime of 1 s, so the comparison covers
        // the whole burst plus the steady emission.
        engine.runFrames(20);
        return snapshot(*ps);
    };
    const auto first = run(7, false);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, run(7, false));
    EXPECT_EQ(first, run(7, true)) << "a later system's emission does not shift the numbers";
    EXPECT_NE(first, run(8, false));
}

TEST_F(RenderParticleSystemTest, ShapesStartParticlesInsideAndAimed) {
    struct Case {
        EmitterShape shape;
        std::function<bool(const Particle&)> ok;
    };
    // A unit velocity within 30 degrees of the z axis has a z component of at least cos 30, about
    // 0.866.
    const float cosAngle = std::cos(glm::radians(30.0f));
    // Each predicate checks start position and direction together. A cone starts on a flat disc at
    // z = 0 and spreads about z, a sphere sends particles straight out from its centre, and a box
    // sends them along z. The box limits are half of the configured size: (2, 1, 0.5) gives (1,
    // 0.5, 0.25).
    const Case cases[] = {
        {EmitterShape::Cone,
         [&](const Particle& p) {
             return std::abs(p.position.z) < 1e-5f && glm::length(p.position) <= 0.5f + 1e-5f &&
                    glm::normalize(p.velocity).z >= cosAngle - 1e-5f;
         }},
        {EmitterShape::Sphere,
         [](const Particle& p) {
             return glm::length(p.position) <= 0.5f + 1e-5f &&
                    glm::dot(glm::normalize(p.velocity), glm::normalize(p.position)) > 0.999f;
         }},
        {EmitterShape::Box,
         [](const Particle& p) {
             return glm::all(
                        glm::lessThanEqual(glm::abs(p.position), Vec3(1, 0.5f, 0.25f) + 1e-5f)) &&
                    glm::length(glm::normalize(p.velocity) - Vec3(0, 0, 1)) < 1e-5f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        auto ps = load([&](ParticleSystem& p) {
            p.shape = c.shape;
            p.shapeAngle = 30;
            p.shapeRadius = 0.5f;
            p.shapeBoxSize = Vec3(2, 1, 0.5f);
            // Not zero, since the predicates normalize the velocity to read its direction, yet
            // slow enough that particles remain practically where they started.
            p.startSpeed = FloatRange(1e-3f);
            p.bursts = {{0, 200}};
        });
        ASSERT_EQ(ps->particleCount(), 200);
        for (const Particle& p : ps->particles())
            ASSERT_TRUE(c.ok(p));
    }
}

TEST_F(RenderParticleSystemTest, LocalParticlesFollowTheEmitterWorldOnesStayBehind) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        auto ps = load([&](ParticleSystem& p) {
            p.simulationSpace = space;
            // With no speed and a zero radius the particle sits exactly at the emitter's origin,
            // so any offset seen later comes from moving the emitter.
            p.startSpeed = FloatRange(0);
            p.shapeRadius = 0;
            p.bursts = {{0, 1}};
        });
        ps->transform().setPosition(Vec3(5, 0, 0));
        engine.frame(kDt);
        // Positions are stored in simulation space, so they go through simulationToWorld before
        // comparison. After the move to x = 5, the local particle reads 5 and the world one still
        // 0.
        const Vec3 world = Vec3(ps->simulationToWorld() * Vec4(ps->particles()[0].position, 1));
        EXPECT_NEAR(world.x, space == SimulationSpace::Local ? 5 : 0, 1e-5);
    }
}

TEST_F(RenderParticleSystemTest, ScalingTheEffectScalesItsParticles) {
    auto ps = load([](ParticleSystem& p) { p.bursts = {{0, 1}}; });
    EXPECT_FLOAT_EQ(ps->drawScale(), 1);
    // Uneven on purpose: the expected 0.5 is neither the smallest component, 0.25, nor the
    // average, about 0.42.
    ps->transform().setLocalScale(Vec3(0.5f, 0.25f, 0.5f));
    EXPECT_FLOAT_EQ(ps->drawScale(), 0.5f);
    ps->transform().setLocalScale(Vec3(0));
    EXPECT_FLOAT_EQ(ps->drawScale(), 0) << "an effect scaled to nothing draws nothing";
}

TEST_F(RenderParticleSystemTest, GravityAndLifetimeCurvesShapeTheFlight) {
    auto ps = load([](ParticleSystem& p) {
        p.startSpeed = FloatRange(0);
        p.shapeRadius = 0;
        p.gravityModifier = 1;
        p.startLifetime = FloatRange(1);
        p.bursts = {{0, 1}};
        p.colorOverLifetime = ColorGradient({{0, Vec4(1)}, {1, Vec4(1, 1, 1, 0)}});
        p.sizeOverLifetime = FloatCurve({{0, 1}, {1, 0}});
        p.startSize = FloatRange(2);
    });
    engine.runFrames(30);  // age 0.5 s
    const Particle& q = ps->particles()[0];
    // Free fall over 0.5 s is half of 9.81 x 0.25, about 1.23 down. The tolerance of 0.1 leaves
    // room for integrating in steps of 1/60 s.
    EXPECT_NEAR(q.position.y, -0.5f * 9.81f * 0.25f, 0.1f);
    // At half its life the alpha curve gives 0.5, and the size curve halves the start size of 2 to
    // 1.
    EXPECT_NEAR(q.color.w, 0.5f, 1e-3);
    EXPECT_NEAR(q.size, 1, 1e-3);
}

TEST_F(RenderParticleSystemTest, SteadySimulationKeepsItsPool) {
    auto ps = load([](ParticleSystem& p) {
        p.looping = true;
        p.maxParticles = 100;
        p.rateOverTime = 200;
        p.startLifetime = FloatRange(0.3f, 0.6f);
    });
    // A second of warm-up. Lifetimes average 0.45 s, so a rate of 200 keeps about 90 particles
    // alive, between the two bounds checked next.
    engine.runFrames(60);
    ASSERT_LE(ps->particleCount(), 100) << "the cap holds a flooded system";
    ASSERT_GT(ps->particleCount(), 80);
    // The address of the first element changes if the storage is reallocated, so it is compared
    // across two more seconds of births and deaths.
    const Particle* pool = ps->particles().data();
    engine.runFrames(120);
    EXPECT_EQ(ps->particles().data(), pool) << "the pool was never reallocated";
}

TEST_F(RenderParticleSystemTest, TimeScaleZeroFreezesTheSimulation) {
    auto ps = load([](ParticleSystem& p) {
        p.looping = true;
        p.rateOverTime = 30;
        p.startSpeed = FloatRange(1);
    });
    engine.runFrames(10);
    const auto before = snapshot(*ps);
    // Were time still running, ten frames would move the particles and add about five more, so
    // equal snapshots rule out both motion and emission.
    Time::setTimeScale(0);
    engine.runFrames(10);
    Time::setTimeScale(1);
    EXPECT_EQ(snapshot(*ps), before);
}

}  // namespace
}  // namespace snoozle
