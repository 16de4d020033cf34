/*
 * Advances interactions by the frame's delta time and then solves the rigs, in two full passes, so
 * a reach weight set this frame already shapes this frame's pose, whichever object holds the rig.
 */
#include "platform/rig/IKSystem.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SystemRegistry.hpp"
#include "platform/core/Time.hpp"
#include "platform/rig/FullBodyIK.hpp"
#include "platform/rig/InteractionSystem.hpp"

namespace snoozle {

SNOOZLE_ENGINE_SYSTEM(IKSystem, 500);

void IKSystem::solve(Scene& scene) {
    const float dt = Time::deltaTime();
    scene.forEach<InteractionSystem>([&](InteractionSystem& s) {
        if (s.isActiveAndEnabled()) Scene::guarded(s, "interaction", [&] { s.update(dt); });
    });
    scene.forEach<FullBodyIK>([](FullBodyIK& ik) {
        if (ik.isActiveAndEnabled()) Scene::guarded(ik, "ik", [&] { ik.solve(); });
    });
}

}  // namespace snoozle
