/*
 * Advances the camera rig once per solve in a fixed order: plain virtual cameras, state-driven
 * rigs, shakers, then brains. Each brain thus reads poses and shake ages of the current frame, and
 * moving it earlier would show those of the frame before.
 */
#include "platform/camera/CameraSystem.hpp"

#include "platform/camera/CameraBrain.hpp"
#include "platform/camera/CameraShaker.hpp"
#include "platform/camera/StateDrivenCamera.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SystemRegistry.hpp"
#include "platform/core/Time.hpp"

namespace snoozle {

SNOOZLE_ENGINE_SYSTEM(CameraSystem, 900);

void CameraSystem::solve(Scene& scene) {
    const float dt = Time::deltaTime();
    auto cameras = scene.findAll<VirtualCamera>();
    // Plain cameras first, so that a rig blends poses of this frame.
    for (VirtualCamera* cam : cameras)
        if (cam->isActiveAndEnabled() && !dynamic_cast<StateDrivenCamera*>(cam))
            Scene::guarded(*cam, "camera", [&] { cam->updateState(dt); });
    for (VirtualCamera* cam : cameras)
        if (cam->isActiveAndEnabled() && dynamic_cast<StateDrivenCamera*>(cam))
            Scene::guarded(*cam, "camera", [&] { cam->updateState(dt); });
    // Disabled shakers age as well, so an impulse started while one is disabled still runs out.
    for (CameraShaker* shaker : scene.findAll<CameraShaker>())
        shaker->advance(dt);
    for (CameraBrain* brain : scene.findAll<CameraBrain>())
        if (brain->isActiveAndEnabled())
            Scene::guarded(*brain, "camera", [&] { brain->apply(dt); });
}

}  // namespace snoozle
