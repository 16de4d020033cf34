/*
 * Finds the main camera and converts between screen pixels and world space. The lookup is cached
 * for a scene and frame, and a shared generation counter invalidates it when cameras come or go.
 * Both screen-to-world conversions build on viewDirection(), and worldToScreenPoint() runs the
 * same arithmetic backwards, so a change to one side must be matched in the other.
 */
#include "platform/camera/Camera.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/InputSystem.hpp"

namespace snoozle {

SNOOZLE_REGISTER(Camera);

void Camera::describe(TypeBuilder<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("background", &Camera::background)
        .field("targetTexture", &Camera::targetTexture)
        .field("depth", &Camera::depth);
}

namespace {
// The last answer of Camera::main, for the scene and frame it was found in. Every camera's
// enable, disable and destroy bumps the generation, which makes the answer stale.
struct MainCache {
    const Scene* scene = nullptr;
    uint64_t frame = 0;
    uint64_t generation = 0;
    // Starts at a value the generation does not hold, so the empty cache never looks current.
    uint64_t foundAt = ~uint64_t(0);
    Ref<Camera> camera;
};
MainCache& mainCache() {
    static MainCache cache;
    return cache;
}
}  // namespace

void Camera::onEnable() {
    ++mainCache().generation;
}
void Camera::onDisable() {
    ++mainCache().generation;
}
void Camera::onDestroy() {
    ++mainCache().generation;
}

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    MainCache& cache = mainCache();
    const Scene& scene = Engine::current().scene();
    // A null answer is cached as well, so a scene without cameras is not searched again within the
    // frame. Retagging a camera leaves the generation alone and shows up only in the next frame.
    if (cache.scene != &scene || cache.frame != Time::frameCount() ||
        cache.foundAt != cache.generation) {
        cache.camera = findMain();
        cache.scene = &scene;
        cache.frame = Time::frameCount();
        cache.foundAt = cache.generation;
    }
    return cache.camera.get();
}

Camera* Camera::findMain() {
    Scene& scene = Engine::current().scene();
    auto live = [](const Camera& c) { return c.isActiveAndEnabled(); };
    auto tagged = [](const Camera& c) {
        return c.isActiveAndEnabled() && c.gameObject().compareTag(kMainTag);
    };
    // A tagged camera wins even when an untagged one comes earlier in the scene; the second search
    // runs only if none is tagged.
    if (Camera* c = scene.findFirstWhere<Camera>(tagged)) return c;
    return scene.findFirstWhere<Camera>(live);
}

Vec2 Camera::pixelSize() const {
    if (Engine::exists())
        if (auto* input = Engine::current().system<InputSystem>()) return input->screenSize();
    // Without an input system a portrait size is assumed, giving an aspect of 540 / 960 = 0.5625.
    return {540, 960};
}

float Camera::aspect() const {
    const Vec2 size = pixelSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

Mat4 Camera::view() const {
    const Transform& t = transform();
    // Built with unit scale, so scaling the camera's object does not distort the view.
    return glm::inverse(math::trs(t.position(), t.rotation(), Vec3(1)));
}

Mat4 Camera::projection() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

// Camera-space direction through a pixel, scaled so that its z is 1.
Vec3 Camera::viewDirection(Vec2 pixels) const {
    const Vec2 size = pixelSize();
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Maps pixels to -1..1 across the screen. At 540 x 960 and 60 degrees, the centre (270, 480)
    // gives (0, 0, 1) and the top right corner about (0.325, 0.577, 1).
    const float nx = 2 * pixels.x / size.x - 1;
    const float ny = 2 * pixels.y / size.y - 1;
    return {nx * tanHalf * aspect(), ny * tanHalf, 1};
}

math::Ray Camera::screenPointToRay(Vec2 pixels) const {
    const Vec3 dir = transform().rotation() * viewDirection(pixels);
    // The origin uses dir before it is normalized: with its z at 1, multiplying by nearClip lands
    // on the near plane, even at the screen's edges.
    return {transform().position() + dir * nearClip, glm::normalize(dir)};
}

Vec3 Camera::screenToWorldPoint(const Vec3& p) const {
    // For the same reason p.z is depth along the view axis, not distance from the camera.
    return transform().position() + transform().rotation() * (viewDirection(Vec2(p)) * p.z);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const Vec2 size = pixelSize();
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point in the camera's own plane has no screen position; keep it finite.
    const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    const float nx = local.x / (z * tanHalf * aspect());
    const float ny = local.y / (z * tanHalf);
    // The true depth is returned, not the adjusted divisor. Points behind the camera also get x
    // and y, mirrored through the centre, so callers must check for a negative z.
    return {(nx + 1) * 0.5f * size.x, (ny + 1) * 0.5f * size.y, local.z};
}

}  // namespace snoozle
