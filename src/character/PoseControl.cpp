/*
 * Turns the finger into a world point at a depth chosen by movement type, puts the controller's IK
 * target there and lets the pose clone follow. The camera and the clone may be missing, but
 * ikTargetObject must be set.
 */
#include "character/PoseControl.hpp"

#include "character/PlayerController.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"

namespace snoozle {

float PoseControl::fingerDepth(MovementType movement, float cameraDistance, float cameraX) {
    return movement == MovementType::EveryMovement ? cameraX : cameraDistance + 6.2f;
}

Vec3 PoseControl::point(MovementType movement, const Vec3& finger) {
    // A finger at (2, 3, 7) gives (2, 3, 2).
    if (movement == MovementType::EveryMovement) return {finger.x, finger.y, finger.x};
    return finger;
}

void PoseControl::step() {
    const float cameraX = pc_.camera ? pc_.camera->transform().position().x : 0;
    const Vec3 w =
        pc_.fingerWorld(fingerDepth(pc_.movementType, pc_.depthBeyondOrigin(0), cameraX));
    pc_.controlledPosition = point(pc_.movementType, w);
    Transform& target = *pc_.ikTargetObject;
    target.setPosition(pc_.controlledPosition);
    if (pc_.poseObj) pc_.poseObj->setPosition(target.position());
}

}  // namespace snoozle
