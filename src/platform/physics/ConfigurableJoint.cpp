/*
 * Maps per-axis motions, limits, drives and targets onto one six-degree-of-freedom Bullet
 * constraint. Setters store their values and call apply, which rewrites a live constraint through
 * configure and wakes the bodies; makeConstraint runs the same configure on a new one. Axes 0 to 2
 * are linear x, y, z and 3 to 5 angular x, y, z throughout.
 */
#include "platform/physics/ConfigurableJoint.hpp"

#include <algorithm>

namespace snoozle {
namespace {
using joints::kDegToRad;

// Angles of a rotation in the order Bullet's constraint measures them (x, then y, then z).
btVector3 eulerXYZ(const Quat& q) {
    // For a matrix Rx * Ry * Rz the element [0][2] is sin(y), and the other two angles come from
    // ratios in which cos(y) cancels. A turn of 30 degrees about y gives [0][2] = 0.5, so the
    // result is (0, 0.5236, 0) radians.
    btMatrix3x3 m(bullet::toBt(q));
    // Rounding can push the element just past 1, where asin would return NaN.
    float fi = std::clamp(float(m[0][2]), -1.0f, 1.0f);
    return btVector3(std::atan2(-m[1][2], m[2][2]), std::asin(fi), std::atan2(-m[0][1], m[0][0]));
}
}  // namespace

SNOOZLE_REGISTER(ConfigurableJoint);

void ConfigurableJoint::describe(TypeBuilder<ConfigurableJoint>& b) {
    b.field("xMotion", &ConfigurableJoint::xMotion_)
        .field("yMotion", &ConfigurableJoint::yMotion_)
        .field("zMotion", &ConfigurableJoint::zMotion_)
        .field("angularXMotion", &ConfigurableJoint::angularXMotion_)
        .field("angularYMotion", &ConfigurableJoint::angularYMotion_)
        .field("angularZMotion", &ConfigurableJoint::angularZMotion_)
        .field("linearLimit", &ConfigurableJoint::linearLimit_)
        .field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit_)
        .field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit_)
        .field("angularYLimit", &ConfigurableJoint::angularYLimit_)
        .field("angularZLimit", &ConfigurableJoint::angularZLimit_)
        .field("xDrive", &ConfigurableJoint::xDrive_)
        .field("yDrive", &ConfigurableJoint::yDrive_)
        .field("zDrive", &ConfigurableJoint::zDrive_)
        .field("angularXDrive", &ConfigurableJoint::angularXDrive_)
        .field("angularYZDrive", &ConfigurableJoint::angularYZDrive_)
        .field("targetPosition", &ConfigurableJoint::targetPosition_)
        .field("targetRotation", &ConfigurableJoint::targetRotation_)
        .field("targetVelocity", &ConfigurableJoint::targetVelocity_)
        .field("targetAngularVelocity", &ConfigurableJoint::targetAngularVelocity_);
}

JointMotion* ConfigurableJoint::motionOf(int axis) {
    // The order of this table must match the axis numbers used by configure, which reads the
    // motions by the same index.
    JointMotion* all[6] = {&xMotion_,        &yMotion_,        &zMotion_,
                           &angularXMotion_, &angularYMotion_, &angularZMotion_};
    // An index out of range lands on the nearest axis, so 7 addresses angularZMotion_.
    return all[std::clamp(axis, 0, 5)];
}

const JointMotion* ConfigurableJoint::motionOf(int axis) const {
    // Casting const away is harmless here because the other overload only picks an address, and
    // the result is const again.
    return const_cast<ConfigurableJoint*>(this)->motionOf(axis);
}

void ConfigurableJoint::setMotion(int axis, JointMotion m) {
    *motionOf(axis) = m;
    apply();
}

void ConfigurableJoint::setLinearLimit(float metres) {
    // The limit is used as -limit to +limit, so a negative value would swap the two ends.
    linearLimit_ = std::abs(metres);
    apply();
}

void ConfigurableJoint::setAngularXLimits(float lowDegrees, float highDegrees) {
    lowAngularXLimit_ = lowDegrees;
    highAngularXLimit_ = highDegrees;
    apply();
}

void ConfigurableJoint::setAngularYLimit(float degrees) {
    angularYLimit_ = std::abs(degrees);
    apply();
}

void ConfigurableJoint::setAngularZLimit(float degrees) {
    angularZLimit_ = std::abs(degrees);
    apply();
}

// Stores all five drives before a single apply, so a live constraint is never configured with a
// mix of old and new ones.
void ConfigurableJoint::setDrives(const JointDrive& x, const JointDrive& y, const JointDrive& z,
                                  const JointDrive& angularX, const JointDrive& angularYZ) {
    xDrive_ = x;
    yDrive_ = y;
    zDrive_ = z;
    angularXDrive_ = angularX;
    angularYZDrive_ = angularYZ;
    apply();
}

void ConfigurableJoint::setTargets(const Vec3& position, const Quat& rotation, const Vec3& velocity,
                                   const Vec3& angularVelocity) {
    targetPosition_ = position;
    targetRotation_ = rotation;
    targetVelocity_ = velocity;
    targetAngularVelocity_ = angularVelocity;
    apply();
}

std::unique_ptr<btTypedConstraint> ConfigurableJoint::makeConstraint(btRigidBody& a, btRigidBody* b,
                                                                     const btTransform& frameA,
                                                                     const btTransform& frameB) {
    auto c = joints::makeSixDof(a, b, frameA, frameB);
    configure(*c);
    return c;
}

void ConfigurableJoint::apply() {
    // With no live constraint there is nothing to update; makeConstraint reads the stored fields
    // later.
    if (auto* c = static_cast<btGeneric6DofSpring2Constraint*>(constraint())) {
        configure(*c);
        wakeBodies();
    }
}

void ConfigurableJoint::configure(btGeneric6DofSpring2Constraint& c) const {
    // The y angle is measured by an arcsine and cannot pass 90 degrees, so its limit stops at 89.
    // Only the applied value is capped, not the field.
    const float yLimit = std::min(angularYLimit_, 89.0f) * kDegToRad;
    // One linearLimit_ serves all three linear axes: 0.5 allows -0.5 to 0.5 on each. Angular x
    // alone has separate low and high ends, and angles turn into radians here.
    const float lows[6] = {-linearLimit_, -linearLimit_,
                           -linearLimit_, lowAngularXLimit_ * kDegToRad,
                           -yLimit,       -angularZLimit_ * kDegToRad};
    const float highs[6] = {linearLimit_, linearLimit_,
                            linearLimit_, highAngularXLimit_ * kDegToRad,
                            yLimit,       angularZLimit_ * kDegToRad};
    for (int axis = 0; axis < 6; ++axis)
        joints::setMotion(c, axis, motion(axis), lows[axis], highs[axis]);
    // The target rotation is split into the same x, y, z angles that the constraint measures, so
    // each can serve as the target of its own angular axis.
    const btVector3 angles = eulerXYZ(targetRotation_);
    // angularYZDrive_ appears twice because angular y and z share one drive, though each keeps its
    // own target angle and velocity.
    const JointDrive* drives[6] = {&xDrive_,        &yDrive_,         &zDrive_,
                                   &angularXDrive_, &angularYZDrive_, &angularYZDrive_};
    for (int i = 0; i < 3; ++i) {
        joints::setDrive(c, i, *drives[i], targetPosition_[i], targetVelocity_[i]);
        joints::setDrive(c, i + 3, *drives[i + 3], angles[i], targetAngularVelocity_[i]);
    }
}

}  // namespace snoozle
