#pragma once
#include "platform/physics/Joint.hpp"
#include "platform/physics/JointLimits.hpp"

namespace snoozle {

/// A ragdoll joint: the anchor is held in place, the body twists about the axis within
/// [lowTwistLimit, highTwistLimit] and swings about the secondary axis (swing1) and the third
/// axis (swing2) within +-their limits. Degrees; swing1 stays within +-89.
class CharacterJoint : public Joint {
    SNOOZLE_COMPONENT(CharacterJoint, Joint)

  public:
    /// Scene fields: lowTwistLimit, highTwistLimit, swing1Limit, swing2Limit.
    static void describe(TypeBuilder<CharacterJoint>& b);
    /// Sets all four limits (degrees); takes effect at once.
    void setLimits(float lowTwist, float highTwist, float swing1, float swing2);
    /// Lowest twist about the axis, degrees.
    float lowTwistLimit() const { return lowTwistLimit_; }
    /// Highest twist about the axis, degrees.
    float highTwistLimit() const { return highTwistLimit_; }
    /// Swing either way about the secondary axis, degrees.
    float swing1Limit() const { return swing1Limit_; }
    /// Swing either way about the third axis, degrees.
    float swing2Limit() const { return swing2Limit_; }

  protected:
    std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody* b,
                                                      const btTransform& frameA,
                                                      const btTransform& frameB) override;

  private:
    void configure(btGeneric6DofSpring2Constraint& c) const;
    float lowTwistLimit_ = -20;
    float highTwistLimit_ = 70;
    float swing1Limit_ = 40;
    float swing2Limit_ = 40;
};

}  // namespace snoozle
