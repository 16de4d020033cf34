/*
 * Answers ray, sphere-sweep and overlap queries and passes layer and gravity settings on. The
 * queries first get the world through readyWorld(), which flushes it, then run a Bullet test with
 * a collector that maps results back to Colliders and applies the layer mask. Casts work in
 * fractions of the path, 0 at the origin and 1 at the end, and multiply them by the capped length
 * to get distances. Settings go to PhysicsSystem's matrix or world without a flush.
 */
#include "platform/physics/Physics.hpp"

#include <algorithm>
#include <map>

#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace snoozle {
namespace {
using bullet::toBt;
using bullet::toVec;

// Bullet cannot cast to infinity; this is far beyond any level.
constexpr float kFarthest = 1e5f;

PhysicsWorld& readyWorld() {
    PhysicsWorld& w = PhysicsSystem::get().world();
    w.flush();
    return w;
}

// For a compound shape Bullet passes the child's index in m_triangleIndex; for a plain convex
// shape it passes no info, which is read as index 0. The result is null when the object has no
// PhysicsBody.
Collider* colliderOf(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    auto* body = static_cast<const PhysicsBody*>(o->getUserPointer());
    return body ? body->colliderAt(info ? info->m_triangleIndex : 0) : nullptr;
}

// Bit n of the mask stands for layer n: layer 3 passes a mask of 8, since 8 >> 3 is 1. The layer
// must be 0-31 for the shift to be valid.
bool inMask(const Collider& c, uint32_t mask) {
    return (mask >> c.gameObject().layer()) & 1u;
}

RaycastHit makeHit(Collider& c, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit h;
    h.point = toVec(point);
    // A zero normal is passed through as it is, because normalising it would divide by zero.
    h.normal = toVec(normal.length2() > 0 ? normal.normalized() : normal);
    h.distance = distance;
    h.collider = &c;
    h.rigidbody = c.attachedRigidbody();
    h.gameObject = &c.gameObject();
    return h;
}

// Collects the ray's hits that pass the mask; keeps only the nearest unless all are wanted.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const btVector3& from, const btVector3& to, float length, uint32_t mask, bool all)
        : from(from), to(to), length(length), mask(mask), all(all) {}
    // Accepting every proxy switches off Bullet's own group filter. The mask is tested per
    // collider in addSingleResult(), once the part of the body that was hit is known.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = colliderOf(r.m_collisionObject, r.m_localShapeInfo);
        // Returning the unchanged fraction tells Bullet to carry on as if this hit had not
        // happened, so a rejected collider does not hide those behind it.
        if (!c || !inMask(*c, mask) || startsInside(*c, r)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        RaycastHit h = makeHit(*c, from.lerp(to, r.m_hitFraction), n, r.m_hitFraction * length);
        if (!all) {
            hits.clear();
            // Shortens the ray for the rest of the test, so that Bullet reports only nearer hits
            // from here on. When all hits are wanted the fraction stays at 1 and nothing is cut
            // off.
            m_closestHitFraction = r.m_hitFraction;
        }
        m_collisionObject = r.m_collisionObject;
        hits.push_back(h);
        return m_closestHitFraction;
    }
    // A convex cast from inside reports a hit at the start; that collider is not hit.
    static bool startsInside(const Collider&, const btCollisionWorld::LocalRayResult& r) {
        return r.m_hitFraction <= 0;
    }
    btVector3 from, to;
    float length;
    uint32_t mask;
    bool all;
    std::vector<RaycastHit> hits;
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(float length, uint32_t mask) : length(length), mask(mask) {}
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Collider* c = colliderOf(r.m_hitCollisionObject, r.m_localShapeInfo);
        // A fraction of 0 means the sphere already touches the collider at the start; such
        // colliders are passed over, as in the ray test.
        if (!c || !inMask(*c, mask) || r.m_hitFraction <= 0) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        // The distance is how far the sphere's centre travels, not how far away the touched point
        // is. With radius 1, length 10 and a wall 6 ahead, the fraction is 0.5 and the distance 5.
        hit = makeHit(*c, r.m_hitPointLocal, n, r.m_hitFraction * length);
        return m_closestHitFraction;
    }
    float length;
    uint32_t mask;
    std::optional<RaycastHit> hit;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    explicit OverlapCollector(uint32_t mask) : mask(mask) {}
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet also reports near misses within its margins; only real overlaps count.
        if (cp.getDistance() > 0) return 0;
        take(w0, i0);
        take(w1, i1);
        return 0;
    }
    // Called for both sides of a contact, as the probe may be either one. The probe has no user
    // pointer on its shape or its object, so it yields null and drops out. A shape without a
    // Collider pointer is looked up through its body by index.
    void take(const btCollisionObjectWrapper* w, int index) {
        auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer());
        if (!c) {
            auto* body = static_cast<const PhysicsBody*>(w->getCollisionObject()->getUserPointer());
            c = body ? body->colliderAt(index) : nullptr;
        }
        // A collider can touch at several points; keying by serial keeps it once and puts the
        // results in serial order.
        if (c && inMask(*c, mask)) found.emplace(c->serial(), c);
    }
    uint32_t mask;
    std::map<uint64_t, Collider*> found;
};

std::vector<RaycastHit> castRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                                uint32_t mask, bool all) {
    PhysicsWorld& w = readyWorld();
    Vec3 dir = math::normalize(direction);
    // Written as a negated comparison so that a NaN distance is turned away along with zero and
    // negative ones.
    if (dir == Vec3(0.0f) || !(maxDistance > 0)) return {};
    // An infinite maxDistance becomes 1e5 here, and the hit distances are scaled by this same
    // capped value.
    float length = std::min(maxDistance, kFarthest);
    btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    RayCollector cb(from, to, length, mask, all);
    w.dynamics().rayTest(from, to, cb);
    // Bullet reports hits in the order it visits objects, not by distance; hits at equal distance
    // keep that order.
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return cb.hits;
}
}  // namespace

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction,
                                           float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits = castRay(origin, direction, maxDistance, layerMask, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, uint32_t layerMask) {
    return castRay(origin, direction, maxDistance, layerMask, true);
}

std::optional<RaycastHit> Physics::sphereCast(const Vec3& origin, float radius,
                                              const Vec3& direction, float maxDistance,
                                              uint32_t layerMask) {
    PhysicsWorld& w = readyWorld();
    Vec3 dir = math::normalize(direction);
    if (dir == Vec3(0.0f) || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    float length = std::min(maxDistance, kFarthest);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), toBt(origin));
    btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * length));
    SweepCollector cb(length, layerMask);
    w.dynamics().convexSweepTest(&sphere, from, to, cb);
    return cb.hit;
}

std::vector<Ref<Collider>> Physics::overlapSphere(const Vec3& centre, float radius,
                                                  uint32_t layerMask) {
    PhysicsWorld& w = readyWorld();
    if (!(radius > 0)) return {};
    btSphereShape sphere(radius);
    // The probe is a local object that is never added to the world; contactTest() only needs its
    // shape and transform.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    OverlapCollector cb(layerMask);
    w.dynamics().contactTest(&probe, cb);
    std::vector<Ref<Collider>> out;
    for (auto& [serial, c] : cb.found)
        out.emplace_back(c);
    return out;
}

void Physics::setLayerCollision(int a, int b, bool collide) {
    PhysicsSystem::get().layerMatrix().set(a, b, collide);
}

bool Physics::layersCollide(int a, int b) {
    return PhysicsSystem::get().layerMatrix().collides(a, b);
}

void Physics::resetLayerCollisions() {
    PhysicsSystem::get().layerMatrix().reset();
}

Vec3 Physics::gravity() {
    return toVec(PhysicsSystem::get().world().dynamics().getGravity());
}

void Physics::setGravity(const Vec3& g) {
    PhysicsWorld& w = PhysicsSystem::get().world();
    w.dynamics().setGravity(toBt(g));
    // Bodies take the world's gravity when they are added; refresh the ones already in.
    btCollisionObjectArray& all = w.dynamics().getCollisionObjectArray();
    // Objects that are not rigid bodies give null from upcast() and are skipped. Bodies flagged
    // BT_DISABLE_WORLD_GRAVITY keep the gravity they have.
    for (int i = 0; i < all.size(); ++i)
        if (btRigidBody* r = btRigidBody::upcast(all[i]))
            if (!(r->getFlags() & BT_DISABLE_WORLD_GRAVITY)) r->setGravity(toBt(g));
}

}  // namespace snoozle
