/*
 * Forwards three engine phases to the puppets that are active and enabled, running each call
 * inside Scene::guarded under a label. It keeps no state of its own; what one phase leaves for the
 * next lives in the puppet.
 */
#include "platform/rig/PuppetSystem.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SystemRegistry.hpp"
#include "platform/core/Time.hpp"
#include "platform/rig/PhysicsPuppet.hpp"

namespace snoozle {

SNOOZLE_ENGINE_SYSTEM(PuppetSystem, PuppetSystem::kOrder);

void PuppetSystem::beforeSimulate(Scene& scene) {
    scene.forEach<PhysicsPuppet>([](PhysicsPuppet& p) {
        // The drives scale their velocity changes by this step length.
        if (p.isActiveAndEnabled())
            Scene::guarded(p, "puppet", [&] { p.updateMuscles(Time::kFixedDeltaTime); });
    });
}

void PuppetSystem::updateAnimators(Scene& scene) {
    scene.forEach<PhysicsPuppet>([](PhysicsPuppet& p) {
        if (p.isActiveAndEnabled()) Scene::guarded(p, "puppet", [&] { p.restoreUnmapped(); });
    });
}

void PuppetSystem::solve(Scene& scene) {
    scene.forEach<PhysicsPuppet>([](PhysicsPuppet& p) {
        if (p.isActiveAndEnabled()) Scene::guarded(p, "puppet mapping", [&] { p.applyMapping(); });
    });
}

}  // namespace snoozle
