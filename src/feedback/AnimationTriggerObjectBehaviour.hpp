#pragma once
#include "platform/core/Component.hpp"

namespace snoozle {

class PlayerController;
class SnoozleCharacter;

/// A marker on a level's path that tells the sleeper which object its next animation belongs
/// to (SnoozleCharacter::_animObject): passed while the player holds a limb it hands itself
/// over once (the first trigger), and passed back without a hold it hands itself over again
/// (the second), so walking back and forth past it re-arms it each time. It does nothing while
/// a cinematic plays.
class AnimationTriggerObjectBehaviour : public Component {
    SNOOZLE_COMPONENT(AnimationTriggerObjectBehaviour, Component)
  public:
    Ref<SnoozleCharacter> snoozleCharacter;  ///< the scene's sleeper, found at start
    Ref<PlayerController> playerController;  ///< found at start
    float distance = 0;                      ///< the sleeper's x - this marker's x
    bool isTriggered = true;                 ///< the first trigger is armed
    bool isTriggered2 = true;
    bool isSecondTrigger = false;  ///< the second trigger is armed
    bool isSecondTrigger2 = true;
    float _clampIndex = 0;

    /// Scene fields.
    static void describe(TypeBuilder<AnimationTriggerObjectBehaviour>& b);
    /// Finds the sleeper and the touch control.
    void onStart() override;
    /// Hands this object over as above.
    void onFrame() override;
};

}  // namespace snoozle
