/*
 * Mirrors the scene's colliders, rigidbodies and joints in a Bullet world and carries poses both
 * ways. Registration and change calls mostly record the component and raise attachDirty_ or
 * anyDirty_; flush later turns those marks into shapes, Bullet objects and constraints. beforeStep
 * must run ahead of step: it flushes, notices layer changes and pushes transforms and forces in,
 * then step simulates, writes poses back, retires broken joints and updates contacts. Transform
 * stamps link the two halves, telling a move made by game code from one this world wrote itself.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Joint.hpp"
#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace snoozle {
namespace {
using bullet::toBt;
using bullet::toQuat;
using bullet::toVec;

// A pure translation. An owner pose times shifted(com) gives the pose of the Bullet body, whose
// origin is the centre of mass; joint frames use shifted(-com) to go from owner space to body
// space.
btTransform shifted(const btVector3& by) {
    return btTransform(btQuaternion::getIdentity(), by);
}
}  // namespace

PhysicsWorld::PhysicsWorld(const LayerCollisionMatrix& layers)
    : layers_(layers),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<PhysicsDispatcher>(config_.get(), layers)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      contacts_(*this) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    world_->setGravity(btVector3(0, kGravity, 0));
    // Static objects' bounds are refreshed when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
    // Bullet holds these two callbacks in globals, not per world, so the function is static and
    // finds the right world through the collider's world_.
    gCompoundCompoundChildShapePairCallback = &PhysicsWorld::childPairAllowed;
    gCompoundChildShapePairCallback = &PhysicsWorld::childPairAllowed;
}

// Constraints go before the bodies they refer to. The components outlive the world, so their
// pointers into it are nulled; a Rigidbody keeps its PhysicsBody, which addBody reuses.
PhysicsWorld::~PhysicsWorld() {
    contacts_.clear();
    for (Joint* j : joints_) {
        releaseJoint(*j);
        j->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        if (c->own_ && c->own_->inWorld) removeFromWorld(*c->own_);
        c->body_ = nullptr;
        c->world_ = nullptr;
    }
    for (Rigidbody* rb : rigidbodies_) {
        if (rb->body_->inWorld) removeFromWorld(*rb->body_);
        rb->world_ = nullptr;
    }
}

bool PhysicsWorld::childPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const Collider*>(s0->getUserPointer());
    auto* b = static_cast<const Collider*>(s1->getUserPointer());
    // Query probes carry no collider; shapes of colliders that left are rebuilt before a step.
    if (!a || !b) return true;
    return a->world_ && a->world_->pairAllowed(*a, *b);
}

// Reads the layers live from the game objects; layer_ is the copy that refreshLayers compares
// against.
bool PhysicsWorld::layersCollide(const Collider& a, const Collider& b) const {
    return layers_.collides(a.gameObject().layer(), b.gameObject().layer());
}

bool PhysicsWorld::pairAllowed(const Collider& a, const Collider& b) const {
    return layersCollide(a, b) && !a.ignores(b);
}

void PhysicsWorld::pairFilterChanged(const Collider& a, const Collider& b) {
    PhysicsBody* pa = a.body_;
    PhysicsBody* pb = b.body_;
    if (!pa || !pb || pa == pb || !pa->inWorld || !pb->inWorld) return;
    // The broadphase pair goes with its manifold; the filters judge it again when it comes back.
    broadphase_->getOverlappingPairCache()->removeOverlappingPair(
        pa->object().getBroadphaseHandle(), pb->object().getBroadphaseHandle(), dispatcher_.get());
    // A sleeping body is not moved by Bullet, so one resting on a collider it now ignores would
    // hang in place unless woken.
    if (pa->rigid()) pa->rigid()->activate(true);
    if (pb->rigid()) pb->rigid()->activate(true);
}

// Walks from the collider's own object to the root and takes the nearest Rigidbody registered
// here. One that is not in this world is passed over and the search goes on above it.
Rigidbody* PhysicsWorld::bodyFor(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->world_ == this)
            return rb;
    return nullptr;
}

Rigidbody* PhysicsWorld::attachedBody(const Collider& c) const {
    // Right after a flush the attachment is what bodyFor would find, without the walk.
    if (attachDirty_ || !c.body_ || c.world_ != this) return bodyFor(c);
    // A collider's own object has no Rigidbody; follow then names the one a trigger rides on, or
    // is null for a static collider.
    return c.body_->rigidbody() ? c.body_->rigidbody() : c.body_->follow;
}

PhysicsBody* PhysicsWorld::liveBody(Rigidbody* rb) const {
    return rb && rb->world_ == this && rb->body_ && rb->body_->inWorld ? rb->body_.get() : nullptr;
}

// ---- registration -------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    c.world_ = this;
    // Grows with each registration, so a collider that is removed and added again gets a higher
    // number.
    c.serial_ = ++serial_;
    c.layer_ = c.gameObject().layer();
    colliders_.push_back(&c);
    attachDirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c, bool report) {
    detach(c);
    std::erase(colliders_, &c);
    c.world_ = nullptr;
    contacts_.drop(c, report);
}

void PhysicsWorld::colliderChanged(Collider& c) {
    attachDirty_ = true;  // a trigger switch moves it between a body and its own object
    if (c.body_) {
        c.body_->dirty = true;
        anyDirty_ = true;
    }
}

// Makes no Bullet entry yet. attachDirty_ is raised because colliders at or below this object may
// now have to leave their own objects, or a body higher up, for this one.
void PhysicsWorld::addBody(Rigidbody& rb) {
    rb.world_ = this;
    if (!rb.body_) rb.body_ = std::make_unique<PhysicsBody>(rb);
    rb.body_->dirty = true;
    rigidbodies_.push_back(&rb);
    attachDirty_ = anyDirty_ = true;
    // Joints that waited for this body (enabled before it) get built now.
    for (Joint* j : joints_)
        if (!j->constraint_ && !j->broken_) j->dirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    PhysicsBody& b = *rb.body_;
    dropJointsOf(b);
    if (b.inWorld) removeFromWorld(b);
    // The colliders are left without a body instead of being moved here. The next
    // resolveAttachments sees that their target differs from null and attaches them to a body
    // higher up or to their own object.
    for (Collider* c : b.colliders())
        c->body_ = nullptr;
    b.colliders().clear();
    // Triggers riding on the body hold a raw pointer to it, which must not outlast the
    // registration.
    for (Collider* c : colliders_)
        if (c->own_ && c->own_->follow == &rb) c->own_->follow = nullptr;
    std::erase(rigidbodies_, &rb);
    rb.world_ = nullptr;
    attachDirty_ = true;
}

void PhysicsWorld::bodyChanged(Rigidbody& rb) {
    if (rb.world_ != this) return;
    rb.body_->dirty = true;
    anyDirty_ = true;
}

void PhysicsWorld::addJoint(Joint& j) {
    j.world_ = this;
    joints_.push_back(&j);
    jointChanged(j);
}

void PhysicsWorld::removeJoint(Joint& j) {
    releaseJoint(j);
    std::erase(joints_, &j);
    j.world_ = nullptr;
}

// ---- attachment and rebuilds --------------------------------------------------------------

void PhysicsWorld::detach(Collider& c) {
    PhysicsBody* b = c.body_;
    c.body_ = nullptr;
    if (!b) return;
    // The collider's own object leaves Bullet but is kept for reuse. If it stayed in the world, a
    // collider that joins a Rigidbody would be present twice.
    if (b == c.own_.get()) {
        if (b->inWorld) removeFromWorld(*b);
        return;
    }
    // Leave the body; until the rebuild its old shape names no collider.
    std::erase(b->colliders(), &c);
    // A direct() body carries the collider's shape as the object's shape, otherwise it is a child
    // of the compound, so both places are searched.
    if (btCollisionShape* own = b->object().getCollisionShape(); own->getUserPointer() == &c)
        own->setUserPointer(nullptr);
    for (int i = 0; i < b->shape().getNumChildShapes(); ++i)
        if (b->shape().getChildShape(i)->getUserPointer() == &c)
            b->shape().getChildShape(i)->setUserPointer(nullptr);
    b->dirty = anyDirty_ = true;
}

void PhysicsWorld::attach(Collider& c, PhysicsBody* target) {
    c.body_ = target;
    // Only a Rigidbody's body gains a list entry; detach likewise leaves the list of an own object
    // alone.
    if (target != c.own_.get()) target->colliders().push_back(&c);
    target->dirty = anyDirty_ = true;
}

// Solid colliders go to the nearest body; triggers and colliders without a body use their own
// object. For example, a solid child switched to trigger has own_ as its new target: detach takes
// it out of the body and marks that dirty, then attach marks own_ dirty, so flush rebuilds both.
void PhysicsWorld::resolveAttachments() {
    attachDirty_ = false;
    for (Collider* c : colliders_) {
        Rigidbody* rb = bodyFor(*c);
        PhysicsBody* target = nullptr;
        if (rb && !c->isTrigger()) {
            target = rb->body_.get();
        } else {
            if (!c->own_) c->own_ = std::make_unique<PhysicsBody>(*c);
            target = c->own_.get();
            // addToWorld chooses kinematic or static flags from follow, so a change of the
            // followed body calls for a rebuild even when the target stays the same.
            if (target->follow != rb) {
                target->follow = rb;
                target->dirty = anyDirty_ = true;
            }
        }
        if (target == c->body_) continue;
        detach(*c);
        attach(*c, target);
    }
}

// Attachments come first because they decide which bodies are dirty. Joints come last because
// buildJoint accepts only bodies that are already in the Bullet world.
void PhysicsWorld::flush() {
    if (attachDirty_) resolveAttachments();
    if (!anyDirty_) return;
    // Cleared before the work, since rebuild can raise it again through dropJointsOf; the next
    // flush then makes one more pass.
    anyDirty_ = false;
    for (Rigidbody* rb : rigidbodies_)
        if (rb->body_->dirty) rebuild(*rb->body_);
    for (Collider* c : colliders_)
        if (c->own_ && c->body_ == c->own_.get() && c->own_->dirty) rebuild(*c->own_);
    for (Joint* j : joints_)
        if (j->dirty_) buildJoint(*j);
}

void PhysicsWorld::jointChanged(Joint& j) {
    j.dirty_ = true;
    anyDirty_ = true;
}

void PhysicsWorld::rebuild(PhysicsBody& b) {
    if (b.inWorld) removeFromWorld(b);
    // Joint frames are measured from the centre of mass, so constraints made for the old shape are
    // dropped and marked for building later in the flush.
    dropJointsOf(b);
    Rigidbody* rb = b.rigidbody();
    // Bullet takes mass 0 as immovable, so a Rigidbody gets at least 1e-7 while a stand-alone
    // object passes 0.
    btVector3 inertia = b.rebuildShape(rb ? std::max(rb->mass(), 1e-7f) : 0);
    // The transform holds the last written pose (or a newer one written by code).
    b.placeAtOwner();
    // Stamping the pose just used keeps the next sync from taking it for a move made by code.
    b.stamp = PhysicsBody::chainStamp(b.owner().transform(), &b.depth);
    if (rb) configureRigid(b, inertia);
    addToWorld(b);
}

void PhysicsWorld::configureRigid(PhysicsBody& b, const btVector3& inertia) {
    Rigidbody& rb = *b.rigidbody();
    btRigidBody& r = *b.rigid();
    int flags = r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic()) {
        r.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        r.setMassProps(0, btVector3(0, 0, 0));
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
        // Kinematic bodies stay active, so needsCollision keeps testing their pairs even when the
        // other body sleeps.
        r.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        r.setCollisionFlags(flags);
        r.setMassProps(std::max(rb.mass(), 1e-7f), inertia);  // scene data may hold 0
        // Forced, because a body that was kinematic holds DISABLE_DEACTIVATION, which the plain
        // setter does not replace.
        r.forceActivationState(ACTIVE_TAG);
        r.setDeactivationTime(0);
    }
    r.updateInertiaTensor();
    // Bullet's damping is off because syncBody applies drag itself; both together would slow the
    // body twice.
    r.setDamping(0, 0);
    const int c = rb.constraints();
    // A factor of 0 cancels motion on that world axis: freezing only position Y gives (1, 0, 1).
    r.setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1,
                                c & kFreezePositionZ ? 0 : 1));
    r.setAngularFactor(btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1,
                                 c & kFreezeRotationZ ? 0 : 1));
    r.setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
}

void PhysicsWorld::addToWorld(PhysicsBody& b) {
    if (btRigidBody* r = b.rigid()) {
        // Group and mask have all bits set, which leaves the filtering to filter_ and the
        // dispatcher.
        world_->addRigidBody(r, -1, -1);
        // With the world gravity flag off, Bullet does not touch the body's gravity on adding, so
        // a value from when it still used gravity has to be cleared by hand.
        if (!b.rigidbody()->useGravity()) r->setGravity(btVector3(0, 0, 0));
    } else {
        btCollisionObject& o = b.object();
        int flags =
            b.follow ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (b.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        world_->addCollisionObject(&o, -1, -1);
        // Marked asleep so that it does not count as active in needsCollision: a static collider
        // is tested only while the other body is awake. Trigger pairs are accepted before that
        // check.
        o.forceActivationState(ISLAND_SLEEPING);
    }
    b.inWorld = true;
}

void PhysicsWorld::removeFromWorld(PhysicsBody& b) {
    if (btRigidBody* r = b.rigid()) {
        world_->removeRigidBody(r);
    } else {
        world_->removeCollisionObject(&b.object());
    }
    b.inWorld = false;
}

void PhysicsWorld::refreshLayers() {
    for (Collider* c : colliders_) {
        int layer = c->gameObject().layer();
        if (layer == c->layer_) continue;
        c->layer_ = layer;
        // Drop the pair's cached manifolds so that the new layer is judged at once.
        if (!c->body_ || !c->body_->inWorld) continue;
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(
            c->body_->object().getBroadphaseHandle(), dispatcher_.get());
        // Without waking, a pair of resting bodies would fail the activity check and not be tested
        // under the new layer.
        if (c->body_->rigid()) c->body_->rigid()->activate(true);
    }
}

// ---- joints -------------------------------------------------------------------------------

void PhysicsWorld::buildJoint(Joint& j) {
    releaseJoint(j);
    // Cleared even if the joint cannot be built below; addBody marks unbuilt joints again when a
    // body arrives.
    j.dirty_ = false;
    if (j.broken_) return;
    PhysicsBody* a = liveBody(j.gameObject().getComponent<Rigidbody>());
    Rigidbody* connected = j.connectedBody_.get();
    PhysicsBody* b = liveBody(connected);
    if (!a || a == b || (connected && !b) || (!b && j.needsConnectedBody())) return;
    const btTransform jointWorld = a->ownerPose() * j.localFrame();
    // The joint's place in B is captured once per connected body and kept over rebuilds, so a
    // rebuild does not accept a drifted pose as the new rest. Without rotation, a joint at x = 3
    // and B at x = 5 store -2; if B is at 6 on a later rebuild, the frame is still -2 and the
    // solver pulls the bodies together again. A joint tied to the world uses its place at build
    // time instead.
    if (b && (!j.restInB_ || j.restFor_ != connected->handle())) {
        j.restInB_ = b->ownerPose().inverse() * jointWorld;
        j.restFor_ = connected->handle();
    }
    // Bullet measures frames from the centre of mass. With com (0, 1, 0), a joint at the owner's
    // origin gets a frame at (0, -1, 0).
    btTransform frameA = shifted(-a->com) * j.localFrame();
    btTransform frameB = b ? shifted(-b->com) * *j.restInB_ : jointWorld;
    j.constraint_ = j.makeConstraint(*a->rigid(), b ? b->rigid() : nullptr, frameA, frameB);
    if (!j.constraint_) return;
    // Bullet compares an impulse, not a force: a breakForce_ of 500 becomes a threshold of 10. An
    // infinite force leaves Bullet's default threshold.
    if (std::isfinite(j.breakForce_))
        j.constraint_->setBreakingImpulseThreshold(j.breakForce_ * 0.02f);
    world_->addConstraint(j.constraint_.get(), !j.enableCollision_);
    j.bodyA_ = a;
    j.bodyB_ = b;
    a->rigid()->activate(true);
    if (b) b->rigid()->activate(true);
}

void PhysicsWorld::releaseJoint(Joint& j) {
    // The world holds a raw pointer to the constraint, so it is taken out before it is freed.
    if (j.constraint_) world_->removeConstraint(j.constraint_.get());
    j.constraint_.reset();
    j.bodyA_ = j.bodyB_ = nullptr;
}

void PhysicsWorld::dropJointsOf(const PhysicsBody& b) {
    for (Joint* j : joints_)
        if (j->bodyA_ == &b || j->bodyB_ == &b) {
            releaseJoint(*j);
            j->dirty_ = anyDirty_ = true;
        }
}

void PhysicsWorld::breakJoints() {
    for (Joint* j : joints_) {
        // Bullet disables a constraint whose impulse passes its threshold, so a disabled one here
        // has broken.
        if (!j->constraint_ || j->constraint_->isEnabled()) continue;
        releaseJoint(*j);
        // Keeps buildJoint from making the constraint again while the component still exists.
        j->broken_ = true;
        j->scene().destroy(*j);
    }
}

// ---- stepping -----------------------------------------------------------------------------

void PhysicsWorld::syncBody(PhysicsBody& b, float dt) {
    Rigidbody& rb = *b.rigidbody();
    btRigidBody& r = *b.rigid();
    int depth = 0;
    const uint64_t stamp = PhysicsBody::chainStamp(b.owner().transform(), &depth);
    b.depth = depth;
    // Starts from Bullet's current pose, so a request for position alone keeps the simulated
    // rotation, and the reverse.
    btTransform target = b.poseForOwner();
    bool moved = false;
    // An explicit move request wins over a transform that code has also changed since the last
    // step.
    if (rb.movePosition_ || rb.moveRotation_) {
        if (rb.movePosition_) target.setOrigin(toBt(*rb.movePosition_));
        if (rb.moveRotation_) target.setRotation(toBt(*rb.moveRotation_));
        moved = true;
    } else if (stamp != b.stamp) {
        target = b.ownerPose();
        moved = true;
    }
    b.stamp = stamp;
    if (rb.isKinematic()) {
        const btVector3 before = r.getWorldTransform().getOrigin();
        if (moved) r.setWorldTransform(target * shifted(b.com));
        // A kinematic body's velocity comes from its displacement: 0.1 units in a dt of 0.02
        // reports 5 per second.
        b.preVelocity = toVec((r.getWorldTransform().getOrigin() - before) / dt);
        return;
    }
    if (moved) {
        btTransform pose = target * shifted(b.com);
        r.setWorldTransform(pose);
        // Otherwise Bullet's interpolation pose would still be the one from before the jump.
        r.setInterpolationWorldTransform(pose);
        r.activate(true);
    }
    // Dividing, unlike subtracting, cannot reverse the velocity however large the drag is: speed
    // 11 with drag 5 and dt 0.02 becomes 11 / 1.1 = 10.
    if (rb.drag() > 0) r.setLinearVelocity(r.getLinearVelocity() / (1 + rb.drag() * dt));
    if (rb.angularDrag() > 0)
        r.setAngularVelocity(r.getAngularVelocity() / (1 + rb.angularDrag() * dt));
    if (rb.pendingForce_ != Vec3(0.0f) || rb.pendingTorque_ != Vec3(0.0f)) {
        r.applyCentralForce(toBt(rb.pendingForce_));
        r.applyTorque(toBt(rb.pendingTorque_));
        r.activate(true);
        rb.pendingForce_ = rb.pendingTorque_ = Vec3(0.0f);
    }
    b.preVelocity = toVec(r.getLinearVelocity());
}

// A trigger riding on a body needs no special case: writeBack changes the transform above it,
// which changes its chain stamp and moves it here before the next step.
void PhysicsWorld::syncStandalone(PhysicsBody& b) {
    const uint64_t stamp = PhysicsBody::chainStamp(b.owner().transform(), &b.depth);
    if (stamp == b.stamp) return;
    b.stamp = stamp;
    b.placeAtOwner();
    // Bullet refreshes bounds only for active objects in this setup, and these are marked asleep.
    world_->updateSingleAabb(&b.object());
}

void PhysicsWorld::beforeStep(float dt) {
    flush();
    refreshLayers();
    for (Rigidbody* rb : rigidbodies_)
        if (rb->body_->inWorld) syncBody(*rb->body_, dt);
    for (Collider* c : colliders_)
        if (c->own_ && c->body_ == c->own_.get() && c->own_->inWorld) syncStandalone(*c->own_);
}

void PhysicsWorld::writeBack() {
    byDepth_.clear();
    for (Rigidbody* rb : rigidbodies_)
        if (rb->body_->inWorld) byDepth_.push_back(rb->body_.get());
    // A stable insertion sort: no scratch buffer, and linear for the usual, nearly flat list.
    for (size_t i = 1; i < byDepth_.size(); ++i)
        for (size_t k = i; k > 0 && byDepth_[k - 1]->depth > byDepth_[k]->depth; --k)
            std::swap(byDepth_[k - 1], byDepth_[k]);
    // Parents are written before children, since writing a parent later would carry along a child
    // that was already placed.
    for (PhysicsBody* b : byDepth_) {
        Rigidbody& rb = *b->rigidbody();
        Transform& t = b->owner().transform();
        // A kinematic body is written only after a move request, as otherwise its transform is the
        // source. A sleeping dynamic body is still written if its chain changed, for instance when
        // its parent was moved earlier in this loop, to hold its simulated world pose.
        bool write = rb.isKinematic()
                         ? (rb.movePosition_ || rb.moveRotation_)
                         : (b->rigid()->isActive() || PhysicsBody::chainStamp(t) != b->stamp);
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
        if (write) {
            btTransform pose = b->poseForOwner();
            t.setPositionAndRotation(toVec(pose.getOrigin()), toQuat(pose.getRotation()));
        }
        // Taken after the write; otherwise the next syncBody would read this write as a move by
        // code and wake the body every step.
        b->stamp = PhysicsBody::chainStamp(t);
    }
}

void PhysicsWorld::step(float dt) {
    // With zero substeps Bullet advances by exactly dt, with no stored remainder and no
    // interpolation.
    world_->stepSimulation(dt, 0, dt);
    writeBack();
    breakJoints();
    // Runs last, when poses are written back and the loops over bodies and joints are finished.
    contacts_.update();
}

}  // namespace snoozle
