#pragma once
#include "platform/math/Math.hpp"

namespace snoozle {

class Muscle;

/// Spring and damper of one drive, per unit of mass or inertia, and the largest velocity
/// change it may make in one step.
struct PuppetGains {
    float spring = 0;             ///< 1/s^2
    float damper = 0;             ///< 1/s
    float maxVelocityChange = 0;  ///< m/s or rad/s a step
};

/// The forces of a physics puppet for one step. Each drive is an implicit spring-damper: it
/// works out the velocity change that lands the body where the spring would put it at the end
/// of the step (gravity included), so stiff gains stay stable at the fixed step.
class PuppetDrive {
  public:
    /// A drive for one step of dt seconds under gravity g.
    PuppetDrive(float dt, const Vec3& gravity) : dt_(dt), gravity_(gravity) {}

    /// Velocity change for an error and velocity under gains scaled by weight (accel: known
    /// acceleration during the step, such as gravity).
    Vec3 velocityChange(const Vec3& error, const Vec3& velocity, const Vec3& accel,
                        const PuppetGains& g, float weight) const;
    /// Pulls the body's centre of mass towards where the bone would hold it.
    void pin(Muscle& m, const PuppetGains& g, float weight) const;
    /// Turns the body towards the bone's world rotation with an outside torque (a body with
    /// no parent muscle).
    void turnInWorld(Muscle& m, const PuppetGains& g, float weight) const;
    /// Turns the body towards the bone's rotation relative to the parent's, with equal and
    /// opposite torques on the two bodies.
    void turnAgainstParent(Muscle& m, Muscle& parent, const PuppetGains& g, float weight) const;

    /// The rotation vector (axis times angle in radians) that turns from onto to.
    static Vec3 rotationError(const Quat& from, const Quat& to);

  private:
    float dt_;
    Vec3 gravity_;
};

}  // namespace snoozle
