/*
 * Moves the whole camera rig forward once per frame in a fixed order, each pass feeding the next:
 * plain virtual cameras, rigs that mix them, shakers, then brains. One scaled dt is read up front
 * and shared by the passes.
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
    scene.findAll(cameras_);
    // Plain cameras first, so that a rig blends poses of this frame.
    for (VirtualCamera* cam : cameras_)
        if (cam->isActiveAndEnabled() && !componentAs<StateDrivenCamera>(cam))
            Scene::guarded(*cam, "camera", [&] { cam->updateState(dt); });
    for (VirtualCamera* cam : cameras_)
        if (cam->isActiveAndEnabled() && componentAs<StateDrivenCamera>(cam))
            Scene::guarded(*cam, "camera", [&] { cam->updateState(dt); });
    // Shakers advance before the brains, because a brain's apply reads the shaker on its object
    // for this frame's pose.
    scene.forEach<CameraShaker>([&](CameraShaker& shaker) { shaker.advance(dt); });
    scene.forEach<CameraBrain>([&](CameraBrain& brain) {
        if (brain.isActiveAndEnabled()) Scene::guarded(brain, "camera", [&] { brain.apply(dt); });
    });
}

}  // namespace snoozle
