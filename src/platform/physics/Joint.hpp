#pragma once
#include <limits>
#include <memory>
#include <optional>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace snoozle {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody;

/// Base of the joints. A joint ties the Rigidbody on its own object to connectedBody (or to the
/// world, for joint kinds that allow it). The rest pose is the bodies' relative pose when the
/// joint is first built or connected to a new body.
class Joint : public Component {
    SNOOZLE_COMPONENT(Joint, Component)

  public:
    Joint();
    ~Joint() override;
    /// Scene fields: connectedBody, anchor, axis, secondaryAxis, breakForce, breakTorque,
    /// enableCollision.
    static void describe(TypeBuilder<Joint>& b);

    /// The other body, or nullptr.
    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    /// Connects to another body (the current relative pose becomes the rest pose) or to none.
    void setConnectedBody(Rigidbody* body);
    /// Joint position in the object's local space.
    const Vec3& anchor() const { return anchor_; }
    /// Moves the anchor (the rest pose is taken again).
    void setAnchor(const Vec3& a);
    /// Primary joint axis (local): twist and angular x turn about it.
    const Vec3& axis() const { return axis_; }
    /// Changes the primary axis (the rest pose is taken again).
    void setAxis(const Vec3& a);
    /// Secondary axis (local): angular y turns about it.
    const Vec3& secondaryAxis() const { return secondaryAxis_; }
    /// Changes the secondary axis (the rest pose is taken again).
    void setSecondaryAxis(const Vec3& a);
    /// Force (N) that breaks the joint; infinity for never.
    float breakForce() const { return breakForce_; }
    /// Sets the breaking force (infinity: never breaks).
    void setBreakForce(float f);
    /// Whether the two bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    /// Lets the jointed bodies collide with each other or not.
    void setEnableCollision(bool on);
    /// Whether the joint has broken (it is then destroyed at the end of the frame).
    bool broken() const { return broken_; }
    /// Whether a Bullet constraint is in place now.
    bool isConstraining() const { return constraint_ != nullptr; }

    /// Joins the scene's physics world.
    void onEnable() override;
    /// Leaves the physics world.
    void onDisable() override;

  protected:
    /// Whether the kind needs a connected body (false: none ties it to the world).
    virtual bool needsConnectedBody() const { return false; }
    /// Makes the Bullet constraint between the two joint frames.
    virtual std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody* b,
                                                              const btTransform& frameA,
                                                              const btTransform& frameB) = 0;
    /// The live constraint, or nullptr.
    btTypedConstraint* constraint() const { return constraint_.get(); }
    /// Something the constraint is built from changed: rebuild before the next step.
    void rebuildLater();
    /// Wakes the jointed bodies (after a limit or drive changed).
    void wakeBodies();
    /// The joint frame in the object's rigid frame (anchor and axes).
    btTransform localFrame() const;

  private:
    friend class PhysicsWorld;
    Ref<Rigidbody> connectedBody_;
    Vec3 anchor_{0.0f};
    Vec3 axis_{1, 0, 0};
    Vec3 secondaryAxis_{0, 1, 0};
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    bool enableCollision_ = false;

    // Run-time state.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    PhysicsBody* bodyA_ = nullptr;
    PhysicsBody* bodyB_ = nullptr;
    std::optional<btTransform> restInB_;  ///< joint frame in the connected owner's frame
    Handle restFor_;                      ///< the connected body restInB_ was taken for
    bool dirty_ = true;
    bool broken_ = false;
};

}  // namespace snoozle
