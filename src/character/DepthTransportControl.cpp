/*
 * Reads the finger at a chosen camera depth and puts the IK target there with the limb's x kept,
 * taking the pendulum target along when there is one.
 */
#include "character/DepthTransportControl.hpp"

#include "character/PlayerController.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {

float DepthTransportControl::fingerDepth(bool upAndDown, float cameraDistance) {
    // A cameraDistance of 10 gives 17 for up-and-down; otherwise it plays no part.
    return upAndDown ? cameraDistance + 7 : 6;
}

Vec3 DepthTransportControl::point(const Vec3& held, const Vec3& finger) {
    return {held.x, finger.y, finger.z};
}

void DepthTransportControl::step() {
    const bool upAndDown = pc_.movementType == MovementType::UpAndDown;
    const Vec3 w = pc_.fingerWorld(fingerDepth(upAndDown, pc_.depthBeyondOrigin(0)));
    pc_.controlledPosition = point(pc_.heldPosition(), w);
    pc_.ikTargetObject->setPosition(pc_.controlledPosition);
    if (pc_.pendulumTarget) pc_.pendulumTarget->setPosition(pc_.controlledPosition);
}

}  // namespace snoozle
