#pragma once
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

class Collider;
class Rigidbody;

/// The result of a ray or sphere cast against one collider.
struct RaycastHit {
    Vec3 point{0.0f};   ///< world point of impact
    Vec3 normal{0.0f};  ///< surface normal at the impact, in world space
    float distance = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;    ///< the collider's attached body, or null for a static collider
    Ref<GameObject> gameObject;  ///< the collider's object

    /// The hit object's transform; throws NullReferenceError when the object is gone.
    Transform& transform() const { return gameObject->transform(); }
};

}  // namespace snoozle
