/*
 * Holds the PhysicsWorld of the current scene and feeds it the engine's fixed step in two halves,
 * first syncing, then stepping.
 */
#include "platform/physics/PhysicsSystem.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/SystemRegistry.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace snoozle {

SNOOZLE_ENGINE_SYSTEM(PhysicsSystem, 100);

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::get() {
    PhysicsSystem* s = Engine::current().system<PhysicsSystem>();
    if (!s) throw NullReferenceError("the engine has no physics system");
    return *s;
}

// Made on demand, so a call before the first activation or after an unload gets a fresh world
// rather than null.
PhysicsWorld& PhysicsSystem::world() {
    if (!world_) world_ = std::make_unique<PhysicsWorld>(layers_);
    return *world_;
}

void PhysicsSystem::onSceneActivated(Scene&) {
    world_ = std::make_unique<PhysicsWorld>(layers_);
}

void PhysicsSystem::onSceneUnloaded(Scene&) {
    world_.reset();
}

void PhysicsSystem::beforeSimulate(Scene&) {
    world().beforeStep(Time::kFixedDeltaTime);
}

void PhysicsSystem::simulate(Scene&, float dt) {
    world().step(dt);
}

}  // namespace snoozle
