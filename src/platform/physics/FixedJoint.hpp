#pragma once
#include "platform/physics/Joint.hpp"

namespace snoozle {

/// Holds the connected body at the relative pose it had when connected. Without a connected
/// body it constrains nothing.
class FixedJoint : public Joint {
    SNOOZLE_COMPONENT(FixedJoint, Joint)

  protected:
    /// Without a connected body a fixed joint does nothing.
    bool needsConnectedBody() const override { return true; }
    std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody* b,
                                                      const btTransform& frameA,
                                                      const btTransform& frameB) override;
};

}  // namespace snoozle
