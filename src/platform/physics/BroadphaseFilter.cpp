/*
 * Looks up the PhysicsBody behind each broadphase proxy and leaves the decision on the pair to
 * PhysicsDispatcher::mayPair.
 */
#include "platform/physics/BroadphaseFilter.hpp"

#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/PhysicsDispatcher.hpp"

namespace snoozle {

bool BroadphaseFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
    auto* pa = oa ? static_cast<const PhysicsBody*>(oa->getUserPointer()) : nullptr;
    auto* pb = ob ? static_cast<const PhysicsBody*>(ob->getUserPointer()) : nullptr;
    // mayPair needs both bodies, so if either is missing the group bits of a tested against the
    // mask of b decide.
    if (!pa || !pb) return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0;
    return PhysicsDispatcher::mayPair(*pa, *pb);
}

}  // namespace snoozle
