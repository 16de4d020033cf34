#pragma once
// Pieces shared by the joints built on Bullet's six-degree-of-freedom spring constraint.
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.hpp"

namespace snoozle {

/// How one axis of a joint may move.
enum class JointMotion { Locked = 0, Limited = 1, Free = 2 };

/// A spring towards a target on one axis. Bullet's spring is not capped; maxForce caps the
/// motor that drives the axis towards a target velocity.
struct JointDrive {
    float spring = 0;
    float damper = 0;
    float maxForce = std::numeric_limits<float>::infinity();
};

namespace joints {

constexpr float kDegToRad = 0.017453292519943295f;

/// A six-axis constraint between the two frames (b may be null: tied to the world).
inline std::unique_ptr<btGeneric6DofSpring2Constraint> makeSixDof(btRigidBody& a, btRigidBody* b,
                                                                  const btTransform& frameA,
                                                                  const btTransform& frameB) {
    if (b) return std::make_unique<btGeneric6DofSpring2Constraint>(a, *b, frameA, frameB);
    // Tied to the world: Bullet takes the single body as B, so the frames swap roles.
    return std::make_unique<btGeneric6DofSpring2Constraint>(a, frameA);
}

/// Sets axis i (0-2 linear, 3-5 angular) to locked, limited to [lo, hi], or free.
inline void setMotion(btGeneric6DofSpring2Constraint& c, int axis, JointMotion m, float lo,
                      float hi) {
    switch (m) {
        case JointMotion::Locked:
            c.setLimit(axis, 0, 0);
            break;
        case JointMotion::Limited:
            c.setLimit(axis, lo, hi);
            break;
        case JointMotion::Free:
            c.setLimit(axis, 1, -1);  // lower above upper: no limit
            break;
    }
}

/// Applies a drive on axis i towards target (position or angle) and target velocity.
inline void setDrive(btGeneric6DofSpring2Constraint& c, int axis, const JointDrive& d, float target,
                     float targetVelocity) {
    const bool spring = d.spring > 0 || d.damper > 0;
    c.enableSpring(axis, spring);
    if (spring) {
        c.setStiffness(axis, d.spring);
        c.setDamping(axis, d.damper);
        c.setEquilibriumPoint(axis, target);
    }
    const bool motor = targetVelocity != 0 && d.maxForce > 0;
    c.enableMotor(axis, motor);
    if (motor) {
        c.setTargetVelocity(axis, targetVelocity);
        c.setMaxMotorForce(axis, std::isfinite(d.maxForce) ? d.maxForce : 1e9f);
    }
}

}  // namespace joints

/// Drives read and write as {"spring": s, "damper": d, "maxForce": f} (missing keys keep their
/// value).
template <>
struct FieldCodec<JointDrive> {
    /// Copies a drive.
    static void copy(JointDrive& dst, const JointDrive& src, const HandleRemap&) { dst = src; }
    /// Reads a drive object; false on a wrong type.
    static bool read(JointDrive& dst, const nlohmann::json& j, FieldContext&) {
        if (!j.is_object()) return false;
        for (auto [key, member] :
             {std::pair{"spring", &JointDrive::spring}, std::pair{"damper", &JointDrive::damper},
              std::pair{"maxForce", &JointDrive::maxForce}}) {
            auto it = j.find(key);
            if (it == j.end()) continue;
            if (!it->is_number()) return false;
            dst.*member = it->get<float>();
        }
        return true;
    }
    /// Writes a drive object.
    static nlohmann::json write(const JointDrive& src, const FieldContext&) {
        nlohmann::json out = {{"spring", src.spring}, {"damper", src.damper}};
        if (std::isfinite(src.maxForce)) out["maxForce"] = src.maxForce;
        return out;
    }
};

}  // namespace snoozle
