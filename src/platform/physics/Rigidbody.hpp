#pragma once
#include <memory>
#include <optional>

#include "platform/core/Component.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

class PhysicsBody;
class PhysicsWorld;

/// How addForce and addTorque change a body's motion.
enum class ForceMode {
    Force,          ///< a force for the next step: dv = F * dt / m
    Acceleration,   ///< as Force, independent of mass: dv = F * dt
    Impulse,        ///< at once: dv = F / m
    VelocityChange  ///< at once, independent of mass: dv = F
};

/// Bits that freeze world axes of a body's motion.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// Puts an object under physics. Dynamic bodies move by forces and contacts and write their
/// world pose into the transform after each step; kinematic bodies follow their transform (or
/// movePosition/moveRotation) and push dynamic ones. The colliders on this object and below it
/// (down to the next body) form its shape.
class Rigidbody : public Component {
    SNOOZLE_COMPONENT(Rigidbody, Component)

  public:
    Rigidbody();
    ~Rigidbody() override;
    /// Scene fields: mass, drag, angularDrag, useGravity, isKinematic, constraints.
    static void describe(TypeBuilder<Rigidbody>& b);

    /// Mass in kg.
    float mass() const { return mass_; }
    /// Sets the mass (kg, at least 1e-7).
    void setMass(float kg);
    /// Linear drag per second: v *= 1 / (1 + drag * dt) each step.
    float drag() const { return drag_; }
    /// Sets the linear drag (at least 0).
    void setDrag(float d) { drag_ = std::max(0.0f, d); }
    /// Angular drag per second, applied like drag.
    float angularDrag() const { return angularDrag_; }
    /// Sets the angular drag (at least 0).
    void setAngularDrag(float d) { angularDrag_ = std::max(0.0f, d); }
    /// Whether gravity pulls this body.
    bool useGravity() const { return useGravity_; }
    /// Switches gravity for this body.
    void setUseGravity(bool on);
    /// Whether the body follows its transform instead of forces.
    bool isKinematic() const { return isKinematic_; }
    /// Kinematic bodies follow their transform; switching on clears both velocities.
    void setKinematic(bool on);
    /// Frozen axes (RigidbodyConstraints bits).
    int constraints() const { return constraints_; }
    /// Freezes world axes (RigidbodyConstraints bits).
    void setConstraints(int bits);

    /// Linear velocity in m/s (world).
    Vec3 velocity() const;
    /// Sets the linear velocity (ignored while kinematic).
    void setVelocity(const Vec3& v);
    /// Angular velocity in rad/s (world).
    Vec3 angularVelocity() const;
    /// Sets the angular velocity (ignored while kinematic).
    void setAngularVelocity(const Vec3& w);

    /// Centre of mass in the object's local space (by default the volume-weighted centre of the
    /// solid colliders).
    Vec3 centerOfMass() const;
    /// Overrides the centre of mass.
    void setCenterOfMass(const Vec3& local);
    /// Goes back to the centre computed from the colliders.
    void resetCenterOfMass();
    /// Centre of mass in world space.
    Vec3 worldCenterOfMass() const;

    /// Adds a force or a velocity change at the centre of mass (ignored while kinematic).
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Adds a torque (world axes) in the given mode (ignored while kinematic).
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a force at a world point: the force plus the torque it makes about the centre.
    void addForceAtPosition(const Vec3& force, const Vec3& point,
                            ForceMode mode = ForceMode::Force);
    /// Pushes away from centre, lowered by upwardsModifier along world y, with a strength that
    /// falls linearly to 0 at radius (radius 0: no fall-off). Applied once per call.
    void addExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// Moves a kinematic body to a world position over the next step (teleports a dynamic one).
    void movePosition(const Vec3& position);
    /// Turns a kinematic body to a world rotation over the next step.
    void moveRotation(const Quat& rotation);

    /// Whether the body is at rest and skipped by the simulation.
    bool isSleeping() const;
    /// Puts the body to sleep until something touches or wakes it.
    void sleep();
    /// Wakes the body.
    void wakeUp();

    /// Joins the scene's physics world.
    void onEnable() override;
    /// Leaves the physics world.
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    /// Mass-scaled version of a force in the given mode, for linear use.
    void applyVelocityChange(const Vec3& dv);
    void applyAngularChange(const Vec3& dw);
    Vec3 torqueToAngularChange(const Vec3& torque) const;
    Vec3 angularToTorque(const Vec3& acceleration) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = kFreezeNone;

    // Run-time state.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<PhysicsBody> body_;
    std::optional<Vec3> comOverride_;
    Vec3 pendingForce_{0.0f};
    Vec3 pendingTorque_{0.0f};
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;
};

}  // namespace snoozle
