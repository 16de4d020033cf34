#pragma once
#include <array>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/render/ColorGradient.hpp"
#include "platform/render/ColorRange.hpp"
#include "platform/render/FloatCurve.hpp"
#include "platform/render/FloatRange.hpp"
#include "platform/render/Particle.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "platform/render/Renderer.hpp"

namespace snoozle {

/// Where new particles start: a cone opening along the emitter's +z from a disc of the shape
/// radius, a sphere (flying outwards) or a box (flying along +z).
enum class EmitterShape { Cone, Sphere, Box };
/// Local particles move with the emitter; world particles stay where they were emitted.
enum class SimulationSpace { Local, World };


/// Confetti, dust, sparkles, water: particles emitted in bursts and at a rate, simulated on
/// the CPU in the system's frame callback with the scaled frame time, drawn as camera-facing
/// quads with the renderer's material. A system plays when its object becomes active (or is
/// instantiated) if playOnAwake is set. The pool holds at most maxParticles and is allocated
/// when play starts, so steady simulation does not allocate.
///
/// Randomness is the system's own sequence, seeded at play from randomSeed, or (when that is
/// 0) by one draw from the engine's Random: a seeded game replays the same particles, and one
/// system's emission never shifts the numbers another system or the game draws.
class ParticleSystem : public Renderer {
    SNOOZLE_COMPONENT(ParticleSystem, Renderer)
  public:
    /// World gravity that gravityModifier scales, in m/s^2.
    static constexpr float kGravity = 9.81f;

    bool playOnAwake = true;
    bool looping = false;
    float duration = 1;  ///< seconds of one emission cycle
    int maxParticles = 1000;
    FloatRange startLifetime{1};
    FloatRange startSpeed{5};
    FloatRange startSize{0.1f};
    ColorRange startColor;
    float gravityModifier = 0;
    float rateOverTime = 10;  ///< particles per second while emitting
    std::vector<ParticleBurst> bursts;
    EmitterShape shape = EmitterShape::Cone;
    float shapeAngle = 25;  ///< cone half-angle, degrees
    float shapeRadius = 1;  ///< cone base and sphere radius
    Vec3 shapeBoxSize{1};
    ColorGradient colorOverLifetime;
    FloatCurve sizeOverLifetime;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int randomSeed = 0;  ///< 0: seeded from the engine's Random at each play

    ParticleSystem() { castShadows = receiveShadows = false; }
    /// Scene fields.
    static void describe(TypeBuilder<ParticleSystem>& b);

    /// Starts emitting from the start of a cycle, on this system and (by default) on the
    /// systems of active children. A system that is already playing goes on unchanged, and one
    /// on an inactive object does nothing (activate it first).
    void play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives.
    void stop(bool withChildren = true);
    /// Removes every live particle (playing goes on).
    void clear(bool withChildren = true);
    /// Emits count particles now, playing or not (capped by maxParticles).
    void emit(int count);
    /// Advances the system by dt seconds: ages, moves and retires particles, emits new ones.
    void simulate(float dt);

    /// From play until stop, or until a non-looping system has emitted its cycle and every
    /// particle has died.
    bool isPlaying() const { return playing_; }
    /// Whether it still emits (false after stop and after a non-looping cycle).
    bool isEmitting() const { return emitting_; }
    /// Live particles.
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// The live particles, in simulation space (order changes as particles die).
    std::span<const Particle> particles() const { return particles_; }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    /// Size multiplier for drawing: the emitter's largest world scale, so that scaling an
    /// effect object down shrinks its particles in either simulation space.
    float drawScale() const;
    /// Local-to-world matrix of the simulation space (identity for world space).
    Mat4 simulationToWorld() const;

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

  private:
    std::uint32_t bits() { return static_cast<std::uint32_t>(rng_()); }
    float unit() { return Random::unitFromBits(bits()); }
    void playSelf();
    void age(float dt);
    void emitDue(float from, float to);
    void spawn(const Mat4& toSpace, const Mat3& turnToSpace);
    void startShape(Vec3& position, Vec3& direction);

    std::vector<Particle> particles_;
    std::mt19937 rng_;
    float time_ = 0;
    float rateDebt_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace snoozle
