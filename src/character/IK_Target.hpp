#pragma once
#include <vector>

#include "character/CharacterTypes.hpp"
#include "platform/core/Component.hpp"

namespace snoozle {

class FullBodyIK;
class PlayerController;
class SnoozleCharacter;

/// A limb handle on the ragdoll: a touch on its collider (child 1) grabs the limb whose
/// effector `effectedPart` names. Child 0 is a flat border marker that faces the camera,
/// child 2 the visible marker.
class IK_Target : public Component {
    SNOOZLE_COMPONENT(IK_Target, Component)
  public:
    EffectedParts effectedPart = EffectedParts::None;
    float horizontalRange = 0;
    float verticalRange = 0;
    Ref<FullBodyIK> relatedIK;
    Ref<Transform> borderPlane;
    std::vector<Ref<Transform>> ghostCharacterIKPos;
    Ref<Transform> targetPoint;
    float distanceX = 0;
    float fillBarValue = 0;
    Ref<PlayerController> playerController;
    Ref<SnoozleCharacter> snoozleCharacter;
    Ref<SnoozleCharacter> relatedCharacter;

    /// Scene fields and the handle's required children.
    static void describe(TypeBuilder<IK_Target>& b);
    /// Finds the controller and the character, takes child 0 as the border plane.
    void onCreate() override;
    /// Turns the border plane to face the main camera.
    void onPhysicsStep() override;
};

}  // namespace snoozle
