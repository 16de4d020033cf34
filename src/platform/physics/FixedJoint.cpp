/*
 * Builds a Bullet fixed constraint from the two joint frames, or returns null when there is no
 * second body to hold.
 */
#include "platform/physics/FixedJoint.hpp"

namespace snoozle {

SNOOZLE_REGISTER(FixedJoint);

std::unique_ptr<btTypedConstraint> FixedJoint::makeConstraint(btRigidBody& a, btRigidBody* b,
                                                              const btTransform& frameA,
                                                              const btTransform& frameB) {
    if (!b) return nullptr;
    return std::make_unique<btFixedConstraint>(a, *b, frameA, frameB);
}

}  // namespace snoozle
