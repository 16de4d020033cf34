/*
 * Builds the Bullet object behind a Rigidbody or a stand-alone collider and converts between two
 * frames: the owner's pose and Bullet's, whose origin sits at the centre of mass. rebuildShape
 * turns the collider list into shapes, sets com and returns the inertia; placeAtOwner and
 * poseForOwner then apply or undo that com, so a rebuild has to come before placing. The object
 * refers to its shapes by raw pointer, while shape_ and leaves_ own them.
 */
#include "platform/physics/PhysicsBody.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace snoozle {
namespace {
using bullet::toBt;

// One child's place and share of the mass, in the owner's rigid frame.
struct Child {
    btTransform local;
    float volume;
};

// Diagonal of R * diag(d) * R^T, the inertia of a turned child along the owner's axes;
// off-diagonal terms are dropped because Bullet takes a body's inertia as a vector. A quarter turn
// about z makes (1, 2, 3) into (2, 1, 3).
btVector3 rotatedInertia(const btMatrix3x3& r, const btVector3& d) {
    btVector3 out;
    for (int k = 0; k < 3; ++k)
        out[k] = r[k][0] * r[k][0] * d[0] + r[k][1] * r[k][1] * d[1] + r[k][2] * r[k][2] * d[2];
    return out;
}
}  // namespace

PhysicsBody::PhysicsBody(Rigidbody& rigidbody)
    : owner_(&rigidbody.gameObject()), rigidbody_(&rigidbody) {
    makeObject();
}

PhysicsBody::PhysicsBody(Collider& collider) : owner_(&collider.gameObject()), single_(&collider) {
    colliders_.push_back(&collider);
    makeObject();
}

PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::makeObject() {
    shape_ = std::make_unique<btCompoundShape>(true);
    if (rigidbody_) {
        // Mass and inertia start at 1 and are set from the component after a shape rebuild. With
        // no motion state, poses are read and written on the object itself.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape_.get(), btVector3(1, 1, 1));
        info.m_friction = 0.6f;
        info.m_rollingFriction = 0;
        auto body = std::make_unique<btRigidBody>(info);
        rigidBody_ = body.get();
        object_ = std::move(body);
    } else {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(shape_.get());
        object_->setFriction(0.6f);
    }
    object_->setUserPointer(this);
}

Collider* PhysicsBody::colliderAt(int child) const {
    if (direct_) return colliders_.size() == 1 ? colliders_[0] : nullptr;
    if (child < 0 || child >= shape_->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(shape_->getChildShape(child)->getUserPointer());
}

bool PhysicsBody::isDynamic() const {
    return rigidbody_ && !rigidbody_->isKinematic();
}

bool PhysicsBody::isTrigger() const {
    return single_ && single_->isTrigger();
}

Rigidbody* PhysicsBody::movingBody() const {
    return rigidbody_ ? rigidbody_ : follow;
}

btTransform PhysicsBody::ownerPose() const {
    const Transform& t = owner_->transform();
    return toBt(t.position(), t.rotation());
}

void PhysicsBody::placeAtOwner() {
    btTransform pose = ownerPose() * btTransform(btQuaternion::getIdentity(), com);
    object_->setWorldTransform(pose);
    object_->setInterpolationWorldTransform(pose);
}

// Inverse of placeAtOwner. With com (0, 1, 0) and an unrotated owner at (5, 0, 0) the object sits
// at (5, 1, 0), and this gives (5, 0, 0) back.
btTransform PhysicsBody::poseForOwner() const {
    return object_->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -com);
}

btVector3 PhysicsBody::rebuildShape(float mass) {
    const btTransform ownerInv = ownerPose().inverse();
    std::vector<Child> children;
    float totalVolume = 0;
    for (Collider* c : colliders_) {
        const Transform& ct = c->transform();
        const Vec3 scale = ct.lossyScale();
        btTransform local = ownerInv * toBt(ct.position(), ct.rotation()) *
                            btTransform(btQuaternion::getIdentity(), toBt(c->center() * scale));
        children.push_back({local, std::max(0.0f, c->volume(scale))});
        totalVolume += children.back().volume;
    }
    com.setZero();
    if (rigidbody_) {
        for (size_t i = 0; i < children.size(); ++i) {
            // Mass is shared by volume: volumes 1 and 3 weigh 0.25 and 0.75. If no child has
            // volume, equal shares avoid a division by zero.
            float w =
                totalVolume > 0 ? children[i].volume / totalVolume : 1.0f / float(children.size());
            com += children[i].local.getOrigin() * w;
        }
        if (rigidbody_->comOverride_)
            com = toBt(*rigidbody_->comOverride_ * owner_->transform().lossyScale());
    }
    // With a child tree on both sides Bullet takes the compound-compound path, which asks
    // the per-collider layer filter about every child pair.
    auto shape = std::make_unique<btCompoundShape>(true);
    std::vector<std::unique_ptr<btCollisionShape>> leaves;
    btVector3 inertia(0, 0, 0);
    for (size_t i = 0; i < children.size(); ++i) {
        Collider* c = colliders_[i];
        auto leaf = c->makeShape(c->transform().lossyScale());
        leaf->setUserPointer(c);
        btTransform local = children[i].local;
        local.setOrigin(local.getOrigin() - com);
        shape->addChildShape(local, leaf.get());
        float w =
            totalVolume > 0 ? children[i].volume / totalVolume : 1.0f / float(children.size());
        btVector3 own;
        leaf->calculateLocalInertia(mass * w, own);
        btVector3 d = local.getOrigin();
        // Parallel axis theorem; d * d multiplies componentwise. A mass share of 3 at (0, 2, 0)
        // adds (12, 0, 12).
        inertia += rotatedInertia(local.getBasis(), own) +
                   mass * w * (btVector3(d.length2(), d.length2(), d.length2()) - d * d);
        leaves.push_back(std::move(leaf));
    }
    if (children.empty()) inertia = btVector3(1, 1, 1) * (0.1f * mass);
    // One shape at the body's origin needs no compound, which keeps Bullet on its direct
    // shape-pair paths (much cheaper than compound pairs).
    const btTransform& only = children.size() == 1 ? shape->getChildTransform(0) : btTransform();
    // Origins are already relative to com, so a Rigidbody's lone unrotated collider qualifies even
    // off-centre, unless a centre of mass override shifts it. The size test must come first: a
    // default btTransform is uninitialised.
    direct_ = children.size() == 1 && only.getOrigin().length2() < 1e-12f &&
              only.getRotation().getAngle() < 1e-6f;
    if (direct_) shape->removeChildShapeByIndex(0);
    // The object switches to the new shape before the moves below free the old ones.
    object_->setCollisionShape(direct_ ? leaves.front().get() : shape.get());
    shape_ = std::move(shape);
    leaves_ = std::move(leaves);
    dirty = false;
    return inertia;
}

// Mixes the version and handle index of each transform up to the root, so a new version or another
// parent anywhere in the chain alters the stamp. Depth counts the transform itself: a root gives
// 1, its child 2.
uint64_t PhysicsBody::chainStamp(const Transform& t, int* depthOut) {
    uint64_t h = 1469598103934665603ull;
    int depth = 0;
    for (const Transform* p = &t; p; p = p->parent(), ++depth) {
        h = (h ^ p->version()) * 1099511628211ull;
        h = (h ^ p->handle().index) * 1099511628211ull;
    }
    if (depthOut) *depthOut = depth;
    return h;
}

}  // namespace snoozle
