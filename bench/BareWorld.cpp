/*
 * Builds a second Bullet world from a live one and keeps it in step with it. The constructor
 * copies objects, then the pair table, then joints, then state; later copyState calls refresh the
 * copies before a step. sources_ and copies_ run in parallel, and the shared position, stored as
 * each copy's user index, also addresses the pair table. The originals and their shapes are
 * borrowed, so the live world has to outlast this one and keep its objects.
 */
#include "BareWorld.hpp"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace snoozle {

BareWorld::BareWorld(PhysicsWorld& ours) {
    btDiscreteDynamicsWorld& src = ours.dynamics();
    world_.setGravity(src.getGravity());
    world_.setForceUpdateAllAabbs(false);  // as ours: static bounds refresh when they move
    const int n = src.getNumCollisionObjects();
    for (int i = 0; i < n; ++i)
        copyObject(*src.getCollisionObjectArray()[i], i);
    // Needs sources_ filled, and must come before the adds below: adding an object can already
    // search for overlaps, which asks the callback and reads the table.
    buildPairs(ours);
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&pairs_);
    for (auto& c : copies_)
        if (auto* rb = btRigidBody::upcast(c.get()))
            world_.addRigidBody(rb);
        else
            world_.addCollisionObject(c.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter);
    for (int i = 0; i < src.getNumConstraints(); ++i)
        copyJoint(*src.getConstraint(i));
    // Comes last because addRigidBody gives dynamic bodies the world's gravity; this puts back
    // each body's own.
    copyState();
}

// joints_ and copies_ are declared after world_ and so die before it; without these removals the
// world would be left with dangling pointers. Joints go first because they refer to the bodies.
BareWorld::~BareWorld() {
    for (auto& j : joints_)
        world_.removeConstraint(j.get());
    for (auto& c : copies_)
        world_.removeCollisionObject(c.get());
}

void BareWorld::copyObject(btCollisionObject& source, int index) {
    std::unique_ptr<btCollisionObject> copy;
    if (const btRigidBody* rb = btRigidBody::upcast(&source)) {
        const btScalar inv = rb->getInvMass();
        btVector3 inertia(0, 0, 0);
        const btVector3& d = rb->getInvInertiaDiagLocal();
        // Bullet stores inverses, so mass and inertia are turned back for the constructor: an
        // inverse diagonal of (0.25, 0, 0.5) gives (4, 0, 2). Zero stays zero, which Bullet reads
        // as no rotation about that axis, or as a static body in the case of mass.
        for (int k = 0; k < 3; ++k)
            inertia[k] = d[k] != 0 ? 1 / d[k] : 0;
        btRigidBody::btRigidBodyConstructionInfo info(inv != 0 ? 1 / inv : 0, nullptr,
                                                      source.getCollisionShape(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setFlags(rb->getFlags());
        body->setLinearFactor(rb->getLinearFactor());
        body->setAngularFactor(rb->getAngularFactor());
        body->setDamping(rb->getLinearDamping(), rb->getAngularDamping());
        body->setSleepingThresholds(rb->getLinearSleepingThreshold(),
                                    rb->getAngularSleepingThreshold());
        copy = std::move(body);
        ++bodies_;
    } else {
        copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(source.getCollisionShape());
    }
    copy->setCollisionFlags(source.getCollisionFlags());
    copy->setFriction(source.getFriction());
    copy->setRestitution(source.getRestitution());
    copy->setRollingFriction(source.getRollingFriction());
    copy->setWorldTransform(source.getWorldTransform());
    // Must equal the position the copy gets in copies_, since the pair filter finds its row by it.
    copy->setUserIndex(index);
    sources_.push_back(&source);
    copies_.push_back(std::move(copy));
}

void BareWorld::copyJoint(btTypedConstraint& source) {
    auto* d6 = dynamic_cast<btGeneric6DofSpring2Constraint*>(&source);
    // Other joint types are left out of the copy.
    if (!d6) return;
    auto find = [&](const btRigidBody& b) -> btRigidBody* {
        for (size_t i = 0; i < sources_.size(); ++i)
            if (sources_[i] == &b) return btRigidBody::upcast(copies_[i].get());
        return nullptr;
    };
    btRigidBody* a = find(d6->getRigidBodyA());
    btRigidBody* b = find(d6->getRigidBodyB());
    if (!a) return;
    std::unique_ptr<btGeneric6DofSpring2Constraint> j;
    if (b)
        j = std::make_unique<btGeneric6DofSpring2Constraint>(
            *a, *b, d6->getFrameOffsetA(), d6->getFrameOffsetB(), d6->getRotationOrder());
    else
        j = std::make_unique<btGeneric6DofSpring2Constraint>(*a, d6->getFrameOffsetA(),
                                                             d6->getRotationOrder());
    btVector3 lo, hi;
    d6->getLinearLowerLimit(lo);
    d6->getLinearUpperLimit(hi);
    j->setLinearLowerLimit(lo);
    j->setLinearUpperLimit(hi);
    d6->getAngularLowerLimit(lo);
    d6->getAngularUpperLimit(hi);
    j->setAngularLowerLimit(lo);
    j->setAngularUpperLimit(hi);
    j->setBreakingImpulseThreshold(d6->getBreakingImpulseThreshold());
    // Bullet records disabled collision between jointed bodies on the bodies themselves, so it is
    // read back from there; addConstraint takes the opposite sense, hence the negation.
    const bool collide = d6->getRigidBodyA().checkCollideWith(&d6->getRigidBodyB());
    world_.addConstraint(j.get(), !collide);
    joints_.push_back(std::move(j));
}

// Which objects may ever pair, judged once by the engine's own rules (dynamic party, one
// body's parts, layers, ignored colliders) for every two objects.
void BareWorld::buildPairs(PhysicsWorld& ours) {
    btOverlapFilterCallback* filter =
        ours.dynamics().getBroadphase()->getOverlappingPairCache()->getOverlapFilterCallback();
    const int n = int(sources_.size());
    pairs_.n = n;
    // A symmetric n by n table whose diagonal stays 0. With n = 4, the pair (1, 3) fills cells 7
    // and 13, so a lookup works in either order.
    pairs_.allowed.assign(size_t(n) * size_t(n), 0);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            btBroadphaseProxy* a = sources_[size_t(i)]->getBroadphaseHandle();
            btBroadphaseProxy* b = sources_[size_t(j)]->getBroadphaseHandle();
            // The live filter judges first, and pairAllowed can only narrow its verdict. Where a
            // body or its first collider is absent, or direct() is false, the filter's answer
            // stands.
            bool ok = filter ? filter->needBroadphaseCollision(a, b) : true;
            auto* pa = static_cast<const PhysicsBody*>(sources_[size_t(i)]->getUserPointer());
            auto* pb = static_cast<const PhysicsBody*>(sources_[size_t(j)]->getUserPointer());
            if (ok && pa && pb && pa->direct() && pb->direct() && pa->colliderAt(0) &&
                pb->colliderAt(0))
                ok = ours.pairAllowed(*pa->colliderAt(0), *pb->colliderAt(0));
            pairs_.allowed[size_t(i * n + j)] = pairs_.allowed[size_t(j * n + i)] = ok;
        }
}

// Replaces Bullet's group and mask test, so the filter groups given when objects are added do not
// decide pairs. Both objects must carry the index set in copyObject.
bool BareWorld::PairTable::needBroadphaseCollision(btBroadphaseProxy* a,
                                                   btBroadphaseProxy* b) const {
    const int i = static_cast<btCollisionObject*>(a->m_clientObject)->getUserIndex();
    const int j = static_cast<btCollisionObject*>(b->m_clientObject)->getUserIndex();
    return allowed[size_t(i * n + j)] != 0;
}

bool BareWorld::Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Asked before the trigger case, so a pair whose collision is switched off is refused even if
    // one side is a trigger.
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    if (!a->hasContactResponse() || !b->hasContactResponse()) return true;
    return a->isActive() || b->isActive();
}

void BareWorld::copyState() {
    for (size_t i = 0; i < sources_.size(); ++i) {
        const btCollisionObject& s = *sources_[i];
        btCollisionObject& c = *copies_[i];
        // Compared before the pose is overwritten, as the two would be equal afterwards.
        const bool moved = !(c.getWorldTransform() == s.getWorldTransform());
        c.setWorldTransform(s.getWorldTransform());
        c.setInterpolationWorldTransform(s.getInterpolationWorldTransform());
        // The plain setter refuses to leave the states that disable deactivation or simulation;
        // the forced one always follows the original.
        c.forceActivationState(s.getActivationState());
        c.setDeactivationTime(s.getDeactivationTime());
        const btRigidBody* sr = btRigidBody::upcast(&s);
        btRigidBody* cr = btRigidBody::upcast(&c);
        if (sr && cr) {
            cr->setCollisionFlags(sr->getCollisionFlags());
            cr->setGravity(sr->getGravity());
            cr->setLinearVelocity(sr->getLinearVelocity());
            cr->setAngularVelocity(sr->getAngularVelocity());
            cr->setInterpolationLinearVelocity(sr->getInterpolationLinearVelocity());
            cr->setInterpolationAngularVelocity(sr->getInterpolationAngularVelocity());
            // Forces accumulate in Bullet, so they are cleared first; otherwise two calls with no
            // step between them would double the load.
            cr->clearForces();
            cr->applyCentralForce(sr->getTotalForce());
            cr->applyTorque(sr->getTotalTorque());
        }
        // With forced bounds updates off, a step refreshes only active objects, so a moved static
        // or kinematic copy would keep its old bounds and miss contacts.
        if (moved && c.isStaticOrKinematicObject()) world_.updateSingleAabb(&c);
    }
}

int BareWorld::awakePoints(btDispatcher& d) {
    int count = 0;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        if (!m->getBody0()->isActive() && !m->getBody1()->isActive()) continue;
        // Manifolds also keep points that are still slightly apart, so each is tested against the
        // slop and adds 1 or 0; penetrating points have a negative distance and count.
        for (int k = 0; k < m->getNumContacts(); ++k)
            count += m->getContactPoint(k).getDistance() <= PhysicsWorld::kContactSlop;
    }
    return count;
}

}  // namespace snoozle
