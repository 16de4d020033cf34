/*
 * Keeps a joint's settings and its registration with the physics world. Enabling adds the joint to
 * the world, and disabling or destroying it removes it. Setters store a value and ask the world
 * for a rebuild; those that move the joint frame or change the partner also clear restInB_, so
 * that the rest pose is taken afresh.
 */
#include "platform/physics/Joint.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace snoozle {
namespace {
using bullet::toBt;
}  // namespace

SNOOZLE_REGISTER(Joint);

Joint::Joint() = default;

Joint::~Joint() {
    if (world_) world_->removeJoint(*this);
}

void Joint::describe(TypeBuilder<Joint>& b) {
    b.field("connectedBody", &Joint::connectedBody_)
        .field("anchor", &Joint::anchor_)
        .field("axis", &Joint::axis_)
        .field("secondaryAxis", &Joint::secondaryAxis_)
        .field("breakForce", &Joint::breakForce_)
        .field("breakTorque", &Joint::breakTorque_)
        .field("enableCollision", &Joint::enableCollision_);
}

void Joint::onEnable() {
    restInB_.reset();
    PhysicsSystem::get().world().addJoint(*this);
}

void Joint::onDisable() {
    if (world_) world_->removeJoint(*this);
}

void Joint::rebuildLater() {
    if (world_) world_->jointChanged(*this);
}

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    restInB_.reset();
    rebuildLater();
}

void Joint::setAnchor(const Vec3& a) {
    anchor_ = a;
    restInB_.reset();
    rebuildLater();
}

void Joint::setAxis(const Vec3& a) {
    axis_ = a;
    restInB_.reset();
    rebuildLater();
}

void Joint::setSecondaryAxis(const Vec3& a) {
    secondaryAxis_ = a;
    restInB_.reset();
    rebuildLater();
}

// restInB_ is left alone here, since the force has no bearing on the rest pose.
void Joint::setBreakForce(float f) {
    breakForce_ = f;
    rebuildLater();
}

void Joint::setEnableCollision(bool on) {
    enableCollision_ = on;
    rebuildLater();
}

void Joint::wakeBodies() {
    if (!constraint_) return;
    constraint_->getRigidBodyA().activate(true);
    constraint_->getRigidBodyB().activate(true);
}

btTransform Joint::localFrame() const {
    // Primary axis = x, secondary = y, their cross = z, as an orthonormal basis.
    Vec3 x = math::normalize(axis_);
    if (x == Vec3(0.0f)) x = math::kRight;
    // Takes out the part of the secondary axis that lies along x: x = (1, 0, 0) and secondary (1,
    // 1, 0) leave (0, 1, 0).
    Vec3 y = secondaryAxis_ - x * glm::dot(secondaryAxis_, x);
    y = math::normalize(y);
    // A secondary axis parallel to x leaves nothing, so up stands in, or forward when x is itself
    // close to up or down.
    if (y == Vec3(0.0f))
        y = std::abs(x.y) < 0.9f ? math::normalize(math::kUp - x * x.y)
                                 : math::normalize(math::kForward - x * x.z);
    Vec3 z = glm::cross(x, y);
    // btMatrix3x3 takes its values row by row, so the three axes end up as columns.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return btTransform(basis, toBt(anchor_ * transform().lossyScale()));
}

}  // namespace snoozle
