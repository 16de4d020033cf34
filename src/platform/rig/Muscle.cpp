/*
 * Reads the physics side of one muscle: its live body, Bullet object, poses and inertia.
 * PhysicsPuppet calls takePose() before the drives, which then read that copy and ask for
 * inverseInertia(); this reaches Bullet through the lookup that rigid() caches.
 */
#include "platform/rig/Muscle.hpp"

#include "platform/core/Transform.hpp"
#include "platform/physics/Joint.hpp"
#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace snoozle {

Joint* Muscle::joint() const {
    return joint_.get();
}

bool Muscle::simulated() const {
    const Rigidbody* rb = body.get();
    return rb && rb->isActiveAndEnabled() && !rb->isKinematic();
}

// The Rigidbody keeps its simulation object for its whole life, so one search per body does.
btRigidBody* Muscle::rigid() {
    Rigidbody* rb = body.get();
    if (!rb) return nullptr;
    // The handle ties the cached pointer to one Rigidbody, so putting another in body forces a new
    // search. A failed search leaves rigid_ null and is repeated on the next call.
    if (rigid_ && rigidFor_ == rb->handle()) return rigid_;
    rigid_ = nullptr;
    const btCollisionObjectArray& objects =
        PhysicsSystem::get().world().dynamics().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const auto* owner = static_cast<const PhysicsBody*>(objects[i]->getUserPointer());
        if (owner && owner->rigidbody() == rb) {
            rigid_ = owner->rigid();
            rigidFor_ = rb->handle();
            break;
        }
    }
    return rigid_;
}

// Each drive reads these several times and the parent's too: one walk up each chain a step.
void Muscle::takePose() {
    const Rigidbody* rb = body.get();
    const Transform* bone = target.get();
    if (!rb || !bone) return;
    pose_.bodyPosition = rb->transform().position();
    pose_.bodyRotation = rb->transform().rotation();
    pose_.bonePosition = bone->position();
    pose_.boneRotation = bone->rotation();
}

Mat3 Muscle::inverseInertia() {
    // Zero acts as infinite inertia: a kinematic parent adds nothing to the sum of inverses in
    // PuppetDrive, so the child alone sets the impulse.
    if (!simulated()) return Mat3(0.0f);
    const btRigidBody* r = rigid();
    if (!r || !r->isInWorld()) return Mat3(0.0f);
    const btMatrix3x3& m = r->getInvInertiaTensorWorld();
    auto column = [&m](int c) { return Vec3(m[0][c], m[1][c], m[2][c]); };
    return Mat3(column(0), column(1), column(2));
}

}  // namespace snoozle
