/*
 * Steps the scene's active and enabled animators with one frame time, read once before the loop,
 * running each update through Scene::guarded.
 */
#include "platform/anim/AnimatorSystem.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SystemRegistry.hpp"
#include "platform/core/Time.hpp"

namespace snoozle {

SNOOZLE_ENGINE_SYSTEM(AnimatorSystem, 400);

void AnimatorSystem::updateAnimators(Scene& scene) {
    const float dt = Time::deltaTime();
    scene.forEach<Animator>([&](Animator& a) {
        if (a.isActiveAndEnabled()) Scene::guarded(a, "animator", [&] { a.update(dt); });
    });
}

}  // namespace snoozle
