#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

class Collider;
class Rigidbody;

/// One point where two colliders touch, seen from the receiving side.
struct ContactPoint {
    Vec3 point{0.0f};      ///< world position, halfway between the two surfaces
    Vec3 normal{0.0f};     ///< unit normal pointing from the other collider towards this one
    float separation = 0;  ///< negative while the surfaces overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

/// What a collision callback learns about the other party.
struct Collision {
    Ref<Collider> collider;      ///< the other collider
    Ref<GameObject> gameObject;  ///< the other collider's object
    Ref<Rigidbody> rigidbody;    ///< the body the other collider is attached to (null: static)
    Ref<Collider> thisCollider;  ///< the receiver's own collider in this pair
    /// Other party's velocity minus this party's, taken before the step that made the contact.
    Vec3 relativeVelocity{0.0f};
    /// Touching points (empty for an exit).
    std::vector<ContactPoint> contacts;

    /// The other object's tag ("" when it is gone).
    std::string tag() const {
        GameObject* g = gameObject.get();
        return g ? g->tag() : std::string();
    }
};

}  // namespace snoozle
