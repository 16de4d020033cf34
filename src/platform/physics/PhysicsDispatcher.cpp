#include "platform/physics/PhysicsDispatcher.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/LayerCollisionMatrix.hpp"
#include "platform/physics/PhysicsBody.hpp"

namespace snoozle {

bool PhysicsDispatcher::mayPair(const PhysicsBody& a, const PhysicsBody& b) {
    Rigidbody* ma = a.movingBody();
    if (ma && ma == b.movingBody()) return false;
    if (a.isTrigger() || b.isTrigger()) return true;
    return a.isDynamic() || b.isDynamic();
}

bool PhysicsDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    auto* pa = static_cast<const PhysicsBody*>(a->getUserPointer());
    auto* pb = static_cast<const PhysicsBody*>(b->getUserPointer());
    if (!pa || !pb) return btCollisionDispatcher::needsCollision(a, b);
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    if (!mayPair(*pa, *pb)) return false;
    // Compound shapes filter layers per child pair; two plain shapes are filtered here.
    if (pa->direct() && pb->direct()) {
        const Collider* ca = pa->colliderAt(0);
        const Collider* cb = pb->colliderAt(0);
        if (!ca || !cb || !layers_.collides(ca->gameObject().layer(), cb->gameObject().layer()))
            return false;
    }
    if (pa->isTrigger() || pb->isTrigger()) return true;
    // Two resting bodies keep their manifold (and so their "stay") without being re-tested.
    return a->isActive() || b->isActive();
}

}  // namespace snoozle
