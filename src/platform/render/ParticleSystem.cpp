/*
 * Emits, moves and retires particles on the CPU. onFrame() hands the frame time to simulate(),
 * which ages the live particles, then lets emitDue() turn the elapsed stretch of the cycle into a
 * count for emit(), whose spawn() calls fill in the new ones. playing_ and emitting_ differ: a
 * one-shot system that has finished emitting still counts as playing until its last particle dies.
 * playSelf() has to run before simulate() emits, while emit() also works without it.
 */
#include "platform/render/ParticleSystem.hpp"

#include <climits>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {

SNOOZLE_REGISTER(ParticleSystem);

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& b) {
    using P = ParticleSystem;
    b.field("playOnAwake", &P::playOnAwake)
        .field("looping", &P::looping)
        .field("duration", &P::duration)
        .field("maxParticles", &P::maxParticles)
        .field("startLifetime", &P::startLifetime)
        .field("startSpeed", &P::startSpeed)
        .field("startSize", &P::startSize)
        .field("startColor", &P::startColor)
        .field("gravityModifier", &P::gravityModifier)
        .field("rateOverTime", &P::rateOverTime)
        .field("bursts", &P::bursts)
        .enumNames<EmitterShape>({"cone", "sphere", "box"})
        .enumNames<SimulationSpace>({"local", "world"})
        .field("shape", &P::shape)
        .field("shapeAngle", &P::shapeAngle)
        .field("shapeRadius", &P::shapeRadius)
        .field("shapeBoxSize", &P::shapeBoxSize)
        .field("colorOverLifetime", &P::colorOverLifetime)
        .field("sizeOverLifetime", &P::sizeOverLifetime)
        .field("simulationSpace", &P::simulationSpace)
        .field("randomSeed", &P::randomSeed);
}

void ParticleSystem::play(bool withChildren) {
    if (!withChildren) return playSelf();
    for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>())
        p->playSelf();
}

void ParticleSystem::playSelf() {
    // Returning before the seeding means that playing a running system neither restarts its
    // sequence nor takes a draw from the engine's Random.
    if (!isActiveAndEnabled() || playing_) return;
    const auto seed =
        randomSeed != 0 ? std::uint32_t(randomSeed) : std::uint32_t(Random::range(1, INT_MAX));
    rng_.seed(seed);
    particles_.reserve(std::size_t(std::max(maxParticles, 0)));
    time_ = 0;
    rateDebt_ = 0;
    playing_ = emitting_ = true;
}

void ParticleSystem::stop(bool withChildren) {
    if (!withChildren) {
        playing_ = emitting_ = false;
        return;
    }
    for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>(true))
        p->stop(false);
}

void ParticleSystem::clear(bool withChildren) {
    if (!withChildren) {
        particles_.clear();
        rateDebt_ = 0;
        return;
    }
    for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>(true))
        p->clear(false);
}

void ParticleSystem::onEnable() {
    if (playOnAwake) playSelf();
}

void ParticleSystem::onDisable() {
    playing_ = emitting_ = false;
    particles_.clear();
}

void ParticleSystem::onFrame() {
    simulate(Time::deltaTime());
}

float ParticleSystem::drawScale() const {
    // Mirrored axes count by magnitude: a scale of (-2, 1, 1) gives 2.
    const Vec3 s = glm::abs(transform().lossyScale());
    return std::max({s.x, s.y, s.z});
}

Mat4 ParticleSystem::simulationToWorld() const {
    return simulationSpace == SimulationSpace::Local ? transform().localToWorld() : Mat4(1);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    // Ageing precedes emission, so a particle born in this step first moves in the next one.
    age(dt);
    if (emitting_) {
        const float from = time_;
        time_ += dt;
        emitDue(from, time_);
        if (looping && duration > 0) {
            // Wrapping waits until emitDue() has seen the unwrapped end time. A step may span
            // several cycles: with duration 1, a time of 2.5 becomes 0.5.
            while (time_ >= duration)
                time_ -= duration;
        } else if (time_ >= duration) {
            emitting_ = false;
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::age(float dt) {
    Vec3 gravity(0, -kGravity * gravityModifier, 0);
    // Local velocities are in the emitter's space, so world down is turned into it at each step,
    // and a tilted emitter's particles still fall downwards.
    if (simulationSpace == SimulationSpace::Local)
        gravity = transform().inverseTransformDirection(gravity);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still aged in
            // this step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.color = p.startColor * colorOverLifetime.evaluate(t);
        p.size = p.startSize * sizeOverLifetime.evaluate(t);
        ++i;
    }
}

void ParticleSystem::emitDue(float from, float to) {
    const float end = looping ? to : std::min(to, duration);
    rateDebt_ += rateOverTime * std::max(end - from, 0.0f);
    // The fraction carries over: at rate 10 and steps of 0.016 s the debt grows by 0.16, so the
    // seventh step reaches 1.12, emits one and keeps 0.12.
    int due = static_cast<int>(rateDebt_);
    rateDebt_ -= float(due);
    for (const ParticleBurst& b : bursts) {
        // A zero duration must come this way, as the loop below advances by duration and would not
        // end. In that loop, with duration 1, a burst at 0 and a window from 0.9 to 1.2 fires at t
        // = 1.
        if (!looping || duration <= 0) {
            if (b.time >= from && b.time < to && b.time <= duration) due += b.count;
            continue;
        }
        // A looping system's time wraps each cycle, so a burst fires once per cycle crossed.
        for (float t = b.time; t < to; t += duration)
            if (t >= from) due += b.count;
    }
    emit(due);
}

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    // Reserved here too, since emit() may come before any play; the clamp keeps a negative
    // maxParticles from becoming a huge size.
    particles_.reserve(std::size_t(std::max(maxParticles, 0)));
    const bool world = simulationSpace == SimulationSpace::World;
    const Mat4 toSpace = world ? transform().localToWorld() : Mat4(1);
    // Only the rotation turns directions, so the emitter's scale spreads the start points but
    // leaves the sampled speed alone.
    const Mat3 turnToSpace = world ? glm::mat3_cast(transform().rotation()) : Mat3(1);
    for (int i = 0; i < count && particleCount() < maxParticles; ++i)
        spawn(toSpace, turnToSpace);
}

void ParticleSystem::spawn(const Mat4& toSpace, const Mat3& turnToSpace) {
    Vec3 position, direction;
    startShape(position, direction);
    Particle p;
    p.position = Vec3(toSpace * Vec4(position, 1));
    p.velocity = turnToSpace * direction * startSpeed.sample(bits());
    // The floor keeps age() from dividing by a zero lifetime.
    p.lifetime = std::max(startLifetime.sample(bits()), 1e-4f);
    p.startSize = startSize.sample(bits());
    p.startColor = startColor.at(unit());
    p.color = p.startColor * colorOverLifetime.evaluate(0);
    p.size = p.startSize * sizeOverLifetime.evaluate(0);
    particles_.push_back(p);
}

void ParticleSystem::startShape(Vec3& position, Vec3& direction) {
    // A point in the unit ball (or disc) by rejection: few draws, the same on every machine.
    const bool disc = shape == EmitterShape::Cone;
    // Stays zero if all 16 tries miss, which starts a cone or sphere particle at the centre.
    Vec3 v(0);
    for (int tries = 0; tries < 16; ++tries) {
        const Vec3 c(unit() * 2 - 1, unit() * 2 - 1, disc ? 0 : unit() * 2 - 1);
        if (glm::dot(c, c) <= 1) {
            v = c;
            break;
        }
    }
    switch (shape) {
        case EmitterShape::Cone: {
            const float a = glm::radians(math::clamp(shapeAngle, 0, 90));
            position = Vec3(v.x, v.y, 0) * shapeRadius;
            // Tilt grows with distance from the axis: at 25 degrees the rim point (1, 0) gives
            // about (0.42, 0, 0.91), while the centre points along +z.
            direction = math::normalize(Vec3(v.x * std::sin(a), v.y * std::sin(a), std::cos(a)));
            break;
        }
        case EmitterShape::Sphere:
            position = v * shapeRadius;
            // A point at the centre has no outward direction to normalize, so it flies up.
            direction = glm::dot(v, v) > 1e-12f ? glm::normalize(v) : math::kUp;
            break;
        case EmitterShape::Box:
            position = (Vec3(unit(), unit(), unit()) - Vec3(0.5f)) * shapeBoxSize;
            direction = math::kForward;
            break;
    }
}

}  // namespace snoozle
