/*
 * Builds a six-degree-of-freedom Bullet constraint whose three linear axes are locked and whose
 * three angular axes are limited. configure writes all the limits in one place, both for a new
 * constraint and for a live one changed through setLimits.
 */
#include "platform/physics/CharacterJoint.hpp"

#include <algorithm>

namespace snoozle {

SNOOZLE_REGISTER(CharacterJoint);

void CharacterJoint::describe(TypeBuilder<CharacterJoint>& b) {
    b.field("lowTwistLimit", &CharacterJoint::lowTwistLimit_)
        .field("highTwistLimit", &CharacterJoint::highTwistLimit_)
        .field("swing1Limit", &CharacterJoint::swing1Limit_)
        .field("swing2Limit", &CharacterJoint::swing2Limit_);
}

void CharacterJoint::setLimits(float lowTwist, float highTwist, float swing1, float swing2) {
    lowTwistLimit_ = lowTwist;
    highTwistLimit_ = highTwist;
    swing1Limit_ = std::abs(swing1);
    swing2Limit_ = std::abs(swing2);
    // Without a live constraint the stored values simply wait for makeConstraint. The cast holds
    // because makeConstraint builds no other constraint type.
    if (auto* c = static_cast<btGeneric6DofSpring2Constraint*>(constraint())) {
        configure(*c);
        wakeBodies();
    }
}

std::unique_ptr<btTypedConstraint> CharacterJoint::makeConstraint(btRigidBody& a, btRigidBody* b,
                                                                  const btTransform& frameA,
                                                                  const btTransform& frameB) {
    auto c = joints::makeSixDof(a, b, frameA, frameB);
    configure(*c);
    return c;
}

void CharacterJoint::configure(btGeneric6DofSpring2Constraint& c) const {
    using joints::kDegToRad;
    for (int axis = 0; axis < 3; ++axis)
        joints::setMotion(c, axis, JointMotion::Locked, 0, 0);
    // The middle angle comes from an arcsine and spans only +-90 degrees, so 89 stays short of its
    // end. A swing1Limit_ of 120 is kept as stored but applied as 89.
    const float swing1 = std::min(swing1Limit_, 89.0f) * kDegToRad;
    const float swing2 = swing2Limit_ * kDegToRad;
    joints::setMotion(c, 3, JointMotion::Limited, lowTwistLimit_ * kDegToRad,
                      highTwistLimit_ * kDegToRad);
    joints::setMotion(c, 4, JointMotion::Limited, -swing1, swing1);
    joints::setMotion(c, 5, JointMotion::Limited, -swing2, swing2);
}

}  // namespace snoozle
