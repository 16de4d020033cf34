/*
 * Registers the limb handle with its scene fields, links it at creation to the scene's controller
 * and character, and from then on keeps its border plane turned with the camera.
 */
#include "character/IK_Target.hpp"

#include "character/CharacterPaths.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/ChildPath.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/rig/FullBodyIK.hpp"

namespace snoozle {

SNOOZLE_REGISTER(IK_Target);

void IK_Target::describe(TypeBuilder<IK_Target>& b) {
    // The names stand in the numeric order of EffectedParts, from None at 0 to LeftFoot at 5, so a
    // change to one needs the same change in the other.
    b.enumNames<EffectedParts>({"None", "RightHand", "LeftHand", "Hips", "RightFoot", "LeftFoot"})
        .requiresChildren({"0", "1", "2"})
        .field("effectedPart", &IK_Target::effectedPart)
        .field("horizontalRange", &IK_Target::horizontalRange)
        .field("verticalRange", &IK_Target::verticalRange)
        .field("relatedIK", &IK_Target::relatedIK)
        .field("ghostCharacterIKPos", &IK_Target::ghostCharacterIKPos)
        .field("targetPoint", &IK_Target::targetPoint)
        .field("distanceX", &IK_Target::distanceX)
        .field("fillBarValue", &IK_Target::fillBarValue)
        .field("relatedCharacter", &IK_Target::relatedCharacter);
}

void IK_Target::onCreate() {
    playerController = scene().findFirst<PlayerController>();
    snoozleCharacter = scene().findFirst<SnoozleCharacter>();
    borderPlane = ChildPath::find(transform(), CharacterPaths::kHandleBorder);
}

void IK_Target::onPhysicsStep() {
    const Camera* cam = Camera::main();
    if (!cam || !borderPlane) return;
    // Copies the camera's rotation instead of aiming at its position, so the plane stays parallel
    // to the view wherever the handle moves.
    borderPlane->setRotation(cam->transform().rotation());
}

}  // namespace snoozle
