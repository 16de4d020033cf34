#include "platform/rig/PuppetDrive.hpp"

#include <cmath>

#include "platform/core/Transform.hpp"
#include "platform/physics/Joint.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/rig/Muscle.hpp"

namespace snoozle {
namespace {

Vec3 clampLength(const Vec3& v, float max) {
    const float len = glm::length(v);
    if (!(len > max)) return std::isfinite(len) ? v : Vec3(0.0f);
    return v * (max / len);
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The child's inverse inertia about its joint's anchor: its own plus the parallel-axis term.
Mat3 aboutJoint(Muscle& m) {
    const Mat3 inverse = m.inverseInertia();
    const Joint* joint = m.joint();
    if (!joint || std::abs(glm::determinant(inverse)) < 1e-12f) return inverse;
    const Rigidbody& rb = *m.body;
    const Vec3 d = rb.worldCenterOfMass() - rb.transform().transformPoint(joint->anchor());
    const Mat3 shift = rb.mass() * (Mat3(glm::dot(d, d)) - glm::outerProduct(d, d));
    return glm::inverse(glm::inverse(inverse) + shift);
}

}  // namespace

Vec3 PuppetDrive::rotationError(const Quat& from, const Quat& to) {
    Quat d = glm::normalize(to * glm::inverse(from));
    if (d.w < 0) d = -d;  // the short way round
    const Vec3 v(d.x, d.y, d.z);
    const float s = glm::length(v);
    if (s < 1e-7f) return v * 2.0f;
    return v * (2.0f * std::atan2(s, d.w) / s);
}

// Implicit spring-damper: a = kp (e - dt v') - kd v' with v' = v + dt (a + accel), solved for a.
Vec3 PuppetDrive::velocityChange(const Vec3& error, const Vec3& velocity, const Vec3& accel,
                                 const PuppetGains& g, float weight) const {
    const float kp = std::max(0.0f, g.spring) * weight;
    const float kd = std::max(0.0f, g.damper) * weight;
    const Vec3 coasting = velocity + accel * dt_;
    const Vec3 a = (error * kp - coasting * (kp * dt_ + kd)) / (1.0f + kd * dt_ + kp * dt_ * dt_);
    return clampLength(a * dt_, std::max(0.0f, g.maxVelocityChange));
}

void PuppetDrive::pin(Muscle& m, const PuppetGains& g, float weight) const {
    Rigidbody& rb = *m.body;
    const Muscle::Pose& p = m.pose();
    const Vec3 com = rb.worldCenterOfMass();
    // Where the bone would carry the body's centre of mass.
    const Vec3 goal =
        p.bonePosition + p.boneRotation * (glm::inverse(p.bodyRotation) * (com - p.bodyPosition));
    const Vec3 accel = rb.useGravity() ? gravity_ : Vec3(0.0f);
    const Vec3 dv = velocityChange(goal - com, rb.velocity(), accel, g, weight);
    if (finite(dv) && dv != Vec3(0.0f)) rb.addForce(dv, ForceMode::VelocityChange);
}

void PuppetDrive::turnInWorld(Muscle& m, const PuppetGains& g, float weight) const {
    Rigidbody& rb = *m.body;
    const Vec3 error = rotationError(m.pose().bodyRotation, m.pose().boneRotation);
    const Vec3 dw = velocityChange(error, rb.angularVelocity(), Vec3(0.0f), g, weight);
    if (finite(dw) && dw != Vec3(0.0f)) rb.addTorque(dw, ForceMode::VelocityChange);
}

void PuppetDrive::turnAgainstParent(Muscle& m, Muscle& parent, const PuppetGains& g,
                                    float weight) const {
    Rigidbody& child = *m.body;
    Rigidbody& up = *parent.body;
    const Quat parentRotation = parent.pose().bodyRotation;
    // The child's goal: the bones' relative rotation, on top of where the parent body is now.
    const Quat goal =
        parentRotation * glm::inverse(parent.pose().boneRotation) * m.pose().boneRotation;
    const Vec3 error = rotationError(m.pose().bodyRotation, goal);
    const Vec3 relative = child.angularVelocity() - up.angularVelocity();
    const Vec3 dw = velocityChange(error, relative, Vec3(0.0f), g, weight);
    if (!finite(dw) || dw == Vec3(0.0f)) return;
    // The impulse that changes the relative spin by dw: (Ic^-1 + Ip^-1)^-1 dw, with the child
    // turning about its joint rather than its centre of mass.
    const Mat3 both = aboutJoint(m) + parent.inverseInertia();
    if (std::abs(glm::determinant(both)) < 1e-12f) return;
    const Vec3 impulse = glm::inverse(both) * dw;
    if (!finite(impulse)) return;
    child.addTorque(impulse, ForceMode::Impulse);
    up.addTorque(-impulse, ForceMode::Impulse);
}

}  // namespace snoozle
