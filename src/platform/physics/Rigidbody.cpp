/*
 * Turns calls on a body into changes of its Bullet rigid body or into values kept for the physics
 * world. Settings such as mass or constraints are stored here and announced through bodyChanged,
 * while velocities live in Bullet and are read from there. Continuous forces and move targets are
 * only recorded, whereas impulses and velocity changes act on Bullet at once. A null world_ means
 * the body is not registered, and without body_ velocities read as zero.
 */
#include "platform/physics/Rigidbody.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace snoozle {
namespace {
using bullet::toBt;
using bullet::toVec;
}  // namespace

SNOOZLE_REGISTER(Rigidbody);

// Defined here, where PhysicsBody is a complete type, because the unique_ptr member needs that to
// destroy it.
Rigidbody::Rigidbody() = default;

// The world lists bodies by raw pointer, so one that is still registered must leave before its
// memory goes.
Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::describe(TypeBuilder<Rigidbody>& b) {
    b.field("mass", &Rigidbody::mass_)
        .field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_)
        .field("useGravity", &Rigidbody::useGravity_)
        .field("isKinematic", &Rigidbody::isKinematic_)
        .field("constraints", &Rigidbody::constraints_);
}

void Rigidbody::onEnable() {
    PhysicsSystem::get().world().addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

// The lower bound keeps later divisions by mass finite.
void Rigidbody::setMass(float kg) {
    mass_ = std::max(kg, 1e-7f);
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (on) {
        // A kinematic body has no motion of its own; pending pushes are dropped too.
        pendingForce_ = pendingTorque_ = Vec3(0.0f);
        // Written straight to Bullet, since isKinematic_ is already true and setVelocity would
        // return without doing anything.
        if (body_) {
            body_->rigid()->setLinearVelocity(btVector3(0, 0, 0));
            body_->rigid()->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setConstraints(int bits) {
    constraints_ = bits;
    if (world_) world_->bodyChanged(*this);
}

Vec3 Rigidbody::velocity() const {
    return body_ ? toVec(body_->rigid()->getLinearVelocity()) : Vec3(0.0f);
}

// A non-zero velocity wakes the body, because Bullet does not move sleeping ones; setting zero
// leaves a sleeper asleep.
void Rigidbody::setVelocity(const Vec3& v) {
    if (isKinematic_ || !body_) return;
    body_->rigid()->setLinearVelocity(toBt(v));
    if (v != Vec3(0.0f)) body_->rigid()->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? toVec(body_->rigid()->getAngularVelocity()) : Vec3(0.0f);
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (isKinematic_ || !body_) return;
    body_->rigid()->setAngularVelocity(toBt(w));
    if (w != Vec3(0.0f)) body_->rigid()->activate(true);
}

Vec3 Rigidbody::centerOfMass() const {
    if (comOverride_) return *comOverride_;
    if (!body_) return Vec3(0.0f);
    // Pending collider or mass changes can shift the centre, so they are applied before com is
    // read.
    if (world_) world_->flush();
    const Transform& t = transform();
    // Undoes the object's rotation and then its scale: an offset of 1 along an axis scaled by 2
    // becomes 0.5 local units. An axis with almost no scale is left undivided.
    Vec3 local = glm::inverse(t.rotation()) * toVec(body_->com);
    Vec3 s = t.lossyScale();
    auto div = [](float a, float b) { return std::abs(b) < 1e-9f ? a : a / b; };
    return Vec3(div(local.x, s.x), div(local.y, s.y), div(local.z, s.z));
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
    comOverride_ = local;
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody::resetCenterOfMass() {
    comOverride_.reset();
    if (world_) world_->bodyChanged(*this);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (world_) {
        world_->flush();
        // Bullet places a rigid body's origin at its centre of mass, so no offset is added.
        if (body_->inWorld) return toVec(body_->rigid()->getWorldTransform().getOrigin());
    }
    return transform().transformPoint(centerOfMass());
}

void Rigidbody::applyVelocityChange(const Vec3& dv) {
    if (!body_) return;
    btRigidBody& r = *body_->rigid();
    // The linear factor scales each axis, so an axis whose factor is 0 takes none of the change.
    r.setLinearVelocity(r.getLinearVelocity() + toBt(dv) * r.getLinearFactor());
    r.activate(true);
}

void Rigidbody::applyAngularChange(const Vec3& dw) {
    if (!body_) return;
    btRigidBody& r = *body_->rigid();
    r.setAngularVelocity(r.getAngularVelocity() + toBt(dw) * r.getAngularFactor());
    r.activate(true);
}

Vec3 Rigidbody::torqueToAngularChange(const Vec3& torque) const {
    return body_ ? toVec(body_->rigid()->getInvInertiaTensorWorld() * toBt(torque)) : Vec3(0.0f);
}

Vec3 Rigidbody::angularToTorque(const Vec3& acceleration) const {
    if (!body_) return Vec3(0.0f);
    const btMatrix3x3& inv = body_->rigid()->getInvInertiaTensorWorld();
    // An axis with zero inverse inertia makes the matrix singular; no torque can then be derived,
    // so the result is zero.
    if (std::abs(inv.determinant()) < 1e-20f) return Vec3(0.0f);
    return toVec(inv.inverse() * toBt(acceleration));
}

// With a mass of 2, an Impulse of 10 changes velocity by 5 immediately, while an Acceleration of 3
// adds 6 to the pending force. The mass is clamped again because the registered field refers to
// mass_ directly, bypassing setMass.
void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += force * std::max(mass_, 1e-7f);
            break;
        case ForceMode::Impulse:
            applyVelocityChange(force / std::max(mass_, 1e-7f));
            break;
        case ForceMode::VelocityChange:
            applyVelocityChange(force);
            break;
    }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingTorque_ += angularToTorque(torque);
            break;
        case ForceMode::Impulse:
            applyAngularChange(torqueToAngularChange(torque));
            break;
        case ForceMode::VelocityChange:
            applyAngularChange(torque);
            break;
    }
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode) {
    addForce(force, mode);
    // A force of 10 along y, applied 2 units along x from the centre, gives a torque of 20 about
    // z. The mode is passed on, so in the mass-independent modes this product counts as an angular
    // change instead.
    addTorque(glm::cross(point - worldCenterOfMass(), force), mode);
}

void Rigidbody::addExplosionForce(float force, const Vec3& centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (isKinematic_) return;
    const Vec3 at = worldCenterOfMass();
    const float distance = glm::length(at - centre);
    if (radius > 0 && distance >= radius) return;
    // Strength depends on the distance to the real centre, only the direction on the lowered one:
    // force 100 at distance 4 with radius 10 pushes with 60.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    Vec3 dir = math::normalize(at - (centre - math::kUp * upwardsModifier));
    // A body exactly at the lowered centre has no direction away from it and is pushed straight
    // up.
    if (dir == Vec3(0.0f)) dir = math::kUp;
    addForce(dir * (force * falloff), mode);
}

void Rigidbody::movePosition(const Vec3& position) {
    movePosition_ = position;
}

void Rigidbody::moveRotation(const Quat& rotation) {
    moveRotation_ = glm::normalize(rotation);
}

bool Rigidbody::isSleeping() const {
    return body_ && body_->rigid()->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::sleep() {
    if (!body_ || isKinematic_) return;
    btRigidBody& r = *body_->rigid();
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
    // Velocities are cleared first so that the body does not resume its old motion when woken.
    r.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (body_ && !isKinematic_) body_->rigid()->activate(true);
}

}  // namespace snoozle
