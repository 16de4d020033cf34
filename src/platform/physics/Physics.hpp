#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/Layers.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace snoozle {

class Collider;

/// Scene queries and global settings of the current scene's physics. Queries see the poses of
/// the last step plus colliders added or removed since; they include triggers; a collider is
/// hit when its object's layer bit is in the mask.
class Physics {
  public:
    /// Every layer, "Ignore Raycast" included.
    static constexpr uint32_t kAllLayers = ~0u;
    /// Every layer but "Ignore Raycast": the mask of a query that names none.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << Layers::kIgnoreRaycast);
    /// No limit on a query's distance.
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The nearest collider along the ray, if any. A ray that starts inside a collider does not
    /// hit that collider.
    static std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                             float maxDistance = kInfinity,
                                             uint32_t layerMask = kDefaultRaycastLayers);
    /// Every collider along the ray, nearest first, one hit each.
    static std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers);
    /// The first collider a moving sphere touches; colliders it starts in are not hit.
    static std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius,
                                                const Vec3& direction,
                                                float maxDistance = kInfinity,
                                                uint32_t layerMask = kDefaultRaycastLayers);
    /// Every collider touching or inside the sphere, once each, in registration order.
    static std::vector<Ref<Collider>> overlapSphere(const Vec3& centre, float radius,
                                                    uint32_t layerMask = kDefaultRaycastLayers);

    /// Lets layers a and b collide (and touch triggers) or not; all pairs collide by default.
    static void setLayerCollision(int a, int b, bool collide);
    /// Whether layers a and b collide.
    static bool layersCollide(int a, int b);
    /// Every layer pair collides again.
    static void resetLayerCollisions();
    /// Gravity of the current scene's world (m/s^2).
    static Vec3 gravity();
    /// Sets the current scene's gravity (a new scene starts with (0, -9.81, 0)).
    static void setGravity(const Vec3& g);
};

}  // namespace snoozle
