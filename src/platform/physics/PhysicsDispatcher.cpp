#include "platform/physics/PhysicsDispatcher.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/LayerCollisionMatrix.hpp"
#include "platform/physics/PhysicsBody.hpp"

namespace snoozle {
namespace {

// Stands in for the shape algorithm of two colliders that ignore each other. It tests nothing
// but keeps an empty manifold that Bullet makes and releases when the real algorithm would
// (for the whole pair; for a one-child compound, while the child's box overlaps the other's,
// as Bullet's compound algorithm does). Bullet's manifold order, and with it the solver's
// order for every other pair, so stays what it was without the filter: runs do not change.
class IgnoredPairAlgorithm : public btCollisionAlgorithm {
  public:
    explicit IgnoredPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci)
        : btCollisionAlgorithm(ci) {}
    ~IgnoredPairAlgorithm() override { release(); }
    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo&, btManifoldResult*) override {
        const bool compoundA = a->getCollisionShape()->isCompound();
        const bool compoundB = b->getCollisionShape()->isCompound();
        if (!compoundA && !compoundB) {
            if (!manifold_) create(a, b);
            return;
        }
        const btCollisionObjectWrapper* compound = compoundA ? a : b;
        const btCollisionObjectWrapper* other = compoundA ? b : a;
        if (!childOverlaps(*compound, *other))
            release();
        else if (!manifold_ && childReached(*compound, *other))
            create(a, b);
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& out) override {
        if (manifold_) out.push_back(manifold_);
    }

  private:
    void create(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
        manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    }
    void release() {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
        manifold_ = nullptr;
    }
    // Bullet's two tests. Kept while the child's world box overlaps the other's world box:
    static bool childOverlaps(const btCollisionObjectWrapper& compound,
                              const btCollisionObjectWrapper& other) {
        const auto* shape = static_cast<const btCompoundShape*>(compound.getCollisionShape());
        if (shape->getNumChildShapes() != 1) return false;
        btVector3 min0, max0, min1, max1;
        shape->getChildShape(0)->getAabb(compound.getWorldTransform() * shape->getChildTransform(0),
                                         min0, max0);
        other.getCollisionShape()->getAabb(other.getWorldTransform(), min1, max1);
        return TestAabbAgainstAabb2(min0, max0, min1, max1);
    }
    // and reached at all when its local box meets the other's box in the compound's space.
    static bool childReached(const btCollisionObjectWrapper& compound,
                             const btCollisionObjectWrapper& other) {
        const auto* shape = static_cast<const btCompoundShape*>(compound.getCollisionShape());
        btVector3 localMin, localMax, childMin, childMax;
        other.getCollisionShape()->getAabb(
            compound.getWorldTransform().inverse() * other.getWorldTransform(), localMin, localMax);
        shape->getChildShape(0)->getAabb(shape->getChildTransform(0), childMin, childMax);
        return TestAabbAgainstAabb2(childMin, childMax, localMin, localMax);
    }

    btPersistentManifold* manifold_ = nullptr;
};

// The one collider each of two objects carries, when both carry exactly one.
bool singleColliders(const btCollisionObject* a, const btCollisionObject* b, const Collider*& ca,
                     const Collider*& cb) {
    auto* pa = static_cast<const PhysicsBody*>(a->getUserPointer());
    auto* pb = static_cast<const PhysicsBody*>(b->getUserPointer());
    if (!pa || !pb || pa->colliders().size() != 1 || pb->colliders().size() != 1) return false;
    ca = pa->colliders()[0];
    cb = pb->colliders()[0];
    return true;
}
}  // namespace

btCollisionAlgorithm* PhysicsDispatcher::findAlgorithm(const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b,
                                                       btPersistentManifold* shared,
                                                       ebtDispatcherQueryType type) {
    const Collider* ca = nullptr;
    const Collider* cb = nullptr;
    if (type == BT_CONTACT_POINT_ALGORITHMS &&
        singleColliders(a->getCollisionObject(), b->getCollisionObject(), ca, cb) &&
        ca->ignores(*cb)) {
        btCollisionAlgorithmConstructionInfo ci(this, -1);
        ci.m_manifold = shared;
        void* mem = allocateCollisionAlgorithm(sizeof(IgnoredPairAlgorithm));
        return new (mem) IgnoredPairAlgorithm(ci);
    }
    return btCollisionDispatcher::findAlgorithm(a, b, shared, type);
}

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
