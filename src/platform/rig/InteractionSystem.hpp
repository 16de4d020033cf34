#pragma once
#include <array>

#include "platform/core/Component.hpp"
#include "platform/rig/Effector.hpp"

namespace snoozle {

class FullBodyIK;
class InteractionObject;

/// Drives a rig's effectors towards interaction objects. It sits beside the FullBodyIK and
/// runs just before it solves: during an interaction it owns its effector's target and
/// position weight, which it hands back when the interaction stops. Disabled, it holds no
/// effector and starts no reach.
class InteractionSystem : public Component {
    SNOOZLE_COMPONENT(InteractionSystem, Component)
  public:
    /// Reaches the effector to the object over its reach time. Returns false and changes
    /// nothing while disabled, or when the effector already interacts and interrupt is false.
    bool startInteraction(EffectorId effector, InteractionObject& object, bool interrupt = false);
    /// Lets the effector go (weight 0, its earlier target back); false when it was not
    /// interacting. Harmless when repeated.
    bool stopInteraction(EffectorId effector);
    /// Whether the effector is interacting.
    bool inInteraction(EffectorId effector) const;
    /// Whether the effector has reached its object and holds it.
    bool isPaused(EffectorId effector) const;
    /// The object the effector interacts with (nullptr when none).
    InteractionObject* interactionObject(EffectorId effector) const;
    /// Advances every interaction by dt scaled seconds and writes the effectors.
    void update(float dt);
    /// Lets every effector go: a reach left running would hold its limb while nothing
    /// advances it.
    void onDisable() override;

  private:
    struct Running {
        Ref<InteractionObject> object;
        Ref<Transform> previousTarget;
        Ref<Transform> reachTarget;  ///< the target the reach gave the effector
        float elapsed = 0;
        bool reached = false;
        bool active = false;
    };
    void reachEnd(EffectorId id, Running& run, FullBodyIK& ik);
    void pickUp(InteractionObject& object, EffectorId id, Transform& hand);
    std::array<Running, kEffectorCount> running_;
};

}  // namespace snoozle
