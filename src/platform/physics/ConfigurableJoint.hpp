#pragma once
#include "platform/physics/Joint.hpp"
#include "platform/physics/JointLimits.hpp"

namespace snoozle {

/// A joint whose six axes (x, y, z along the joint axes, and the turns about them) are each
/// locked, limited or free, with drives towards a target. The motions can change at run time;
/// "limited" brings back the authored limits. Without a connected body it ties to the world.
/// Angles are degrees; angular y stays within +-90 degrees.
class ConfigurableJoint : public Joint {
    SNOOZLE_COMPONENT(ConfigurableJoint, Joint)

  public:
    /// Scene fields: motions, limits, drives and targets.
    static void describe(TypeBuilder<ConfigurableJoint>& b);

    /// Motion of axis 0-5 (x, y, z, angular x, y, z).
    JointMotion motion(int axis) const { return *motionOf(axis); }
    /// Motion along the joint x axis.
    JointMotion xMotion() const { return xMotion_; }
    /// Motion along the joint y axis.
    JointMotion yMotion() const { return yMotion_; }
    /// Motion along the joint z axis.
    JointMotion zMotion() const { return zMotion_; }
    /// Turning about the joint x axis.
    JointMotion angularXMotion() const { return angularXMotion_; }
    /// Turning about the joint y axis.
    JointMotion angularYMotion() const { return angularYMotion_; }
    /// Turning about the joint z axis.
    JointMotion angularZMotion() const { return angularZMotion_; }
    /// Sets the motion of axis 0-5 (x, y, z, angular x, y, z); takes effect at once.
    void setMotion(int axis, JointMotion m);
    /// Sets the motion along x.
    void setXMotion(JointMotion m) { setMotion(0, m); }
    /// Sets the motion along y.
    void setYMotion(JointMotion m) { setMotion(1, m); }
    /// Sets the motion along z.
    void setZMotion(JointMotion m) { setMotion(2, m); }
    /// Sets the turning about x.
    void setAngularXMotion(JointMotion m) { setMotion(3, m); }
    /// Sets the turning about y.
    void setAngularYMotion(JointMotion m) { setMotion(4, m); }
    /// Sets the turning about z.
    void setAngularZMotion(JointMotion m) { setMotion(5, m); }

    /// Distance a limited linear axis may move either way.
    float linearLimit() const { return linearLimit_; }
    /// Sets the linear limit (metres, either way).
    void setLinearLimit(float metres);
    /// Range of a limited angular x, in degrees.
    void setAngularXLimits(float lowDegrees, float highDegrees);
    /// Half-range of a limited angular y and z, in degrees.
    void setAngularYLimit(float degrees);
    /// Sets the half-range of a limited angular z.
    void setAngularZLimit(float degrees);

    /// Drives of the linear axes and the angular ones (y and z share one).
    void setDrives(const JointDrive& x, const JointDrive& y, const JointDrive& z,
                   const JointDrive& angularX, const JointDrive& angularYZ);
    /// Targets in the joint frame: position (m) and rotation, and their velocities.
    void setTargets(const Vec3& position, const Quat& rotation, const Vec3& velocity = Vec3(0.0f),
                    const Vec3& angularVelocity = Vec3(0.0f));

  protected:
    std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody* b,
                                                      const btTransform& frameA,
                                                      const btTransform& frameB) override;

  private:
    /// Pushes motions, limits and drives into the live constraint (if any).
    void apply();
    /// Sets motions, limits and drives on a constraint.
    void configure(btGeneric6DofSpring2Constraint& c) const;
    JointMotion* motionOf(int axis);
    const JointMotion* motionOf(int axis) const;
    JointMotion xMotion_ = JointMotion::Free;
    JointMotion yMotion_ = JointMotion::Free;
    JointMotion zMotion_ = JointMotion::Free;
    JointMotion angularXMotion_ = JointMotion::Free;
    JointMotion angularYMotion_ = JointMotion::Free;
    JointMotion angularZMotion_ = JointMotion::Free;
    float linearLimit_ = 0;
    float lowAngularXLimit_ = 0;
    float highAngularXLimit_ = 0;
    float angularYLimit_ = 0;
    float angularZLimit_ = 0;
    JointDrive xDrive_, yDrive_, zDrive_, angularXDrive_, angularYZDrive_;
    Vec3 targetPosition_{0.0f};
    Quat targetRotation_{1, 0, 0, 0};
    Vec3 targetVelocity_{0.0f};
    Vec3 targetAngularVelocity_{0.0f};
};

}  // namespace snoozle
