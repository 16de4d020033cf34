#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/rig/Effector.hpp"

namespace snoozle {

class Transform;

/// Something a rig can reach for. Its target pose for an effector is the child named after
/// the effector ("LeftHand", "RightFoot" ...), or the object itself when there is none.
class InteractionObject : public Component {
    SNOOZLE_COMPONENT(InteractionObject, Component)
  public:
    /// How the reach weight grows over the reach time.
    enum class Curve { Linear, EaseOut, Smooth };

    float reachDuration = 0.5f;
    Curve curve = Curve::Smooth;
    bool pickUp = false;              ///< parent the object to the hand when the reach ends
    bool pauseOnReach = true;         ///< hold the pose until stopped (else let go at once)
    std::vector<std::string> events;  ///< operations called on this object when the reach ends

    /// Scene fields.
    static void describe(TypeBuilder<InteractionObject>& b);
    /// The target pose for an effector.
    Transform& targetFor(EffectorId id) const;
    /// The reach weight at a share t of the reach time.
    float weightAt(float t) const;
};

}  // namespace snoozle
