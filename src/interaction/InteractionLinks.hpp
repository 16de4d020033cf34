#pragma once
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/rig/Effector.hpp"

namespace snoozle {

class GameObject;
class SnoozleInteraction;

/// The operations the touch control performs on interactions, ready for its seams
/// (docs/interactions.md, "What the touch control calls"): each is one step of its grab or tap.
class InteractionLinks {
  public:
    /// Whether a tapped "ThrowObject" may still be flung: its interaction's canGrabThrowObject
    /// (false without an interaction).
    static bool throwAllowed(const GameObject& object);
    /// A tapped "ForceToObstacle": the interaction two levels above hides its onboarding object
    /// and is switched off (nothing without one).
    static void disableObstacle(GameObject& obstacle);
    /// The interaction on a flung object is switched off (nothing without one).
    static void disable(GameObject& object);
    /// A grab of `grabbed`: the bound interaction, when it interacts with that effector, stops
    /// both of its blends (canInteract and stopInteract cleared).
    static void releaseIfUsing(SnoozleInteraction* bound, EffectorId grabbed);
    /// A grab: every listed interaction re-picks its limb on its next physics step.
    static void allowPartChange(const std::vector<Ref<SnoozleInteraction>>& interactions);
};

}  // namespace snoozle
