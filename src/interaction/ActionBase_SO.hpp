#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace snoozle {

class PlayerController;
class SnoozleCharacter;

/// An action a level object asks the level cinematic to run (a ball kicked into the goal, a
/// shot landing): the cinematic controller keeps a list of them and the character runs one by
/// index (SnoozleCharacter::CallActionCinematic). Concrete actions derive from it and are
/// placed in the scene like any component.
class ActionBase_SO : public Component {
    SNOOZLE_COMPONENT(ActionBase_SO, Component)
  public:
    std::string cameraTriggerName;     ///< camera state machine trigger of concrete actions
    bool playActionCinematic = false;  ///< scene data only; no behaviour reads it

    /// Scene fields.
    static void describe(TypeBuilder<ActionBase_SO>& b);
    /// Runs the action for the level's character and touch control.
    virtual void EnterBehavior(SnoozleCharacter& snoozleCharacter,
                               PlayerController& playerController) = 0;
};

}  // namespace snoozle
