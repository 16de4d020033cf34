#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Math.hpp"

class btCollisionShape;

namespace snoozle {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody;

/// Base of every collider shape. A collider belongs to the nearest Rigidbody up its hierarchy
/// (several colliders make a compound body) or, when there is none, stands as static geometry.
/// A trigger reports overlaps and pushes nothing.
class Collider : public Component {
    SNOOZLE_COMPONENT(Collider, Component)

  public:
    Collider();
    ~Collider() override;
    /// Scene fields shared by every shape.
    static void describe(TypeBuilder<Collider>& b);

    /// Whether this collider only reports overlaps.
    bool isTrigger() const { return isTrigger_; }
    /// Switches between trigger and solid; takes effect before the next step and query.
    void setTrigger(bool on);
    /// Shape centre in the object's local space.
    const Vec3& center() const { return center_; }
    /// Moves the shape centre.
    void setCenter(const Vec3& c);
    /// The body this collider is attached to, or nullptr for static geometry.
    Rigidbody* attachedRigidbody() const;

    /// Makes this collider and other never touch (ignore) or touch again: no contact, no push,
    /// no callbacks. Kept for the colliders' lifetime, through disabling and world changes.
    void ignore(Collider& other, bool ignore = true);
    /// Whether this collider and other were told never to touch.
    bool ignores(const Collider& other) const;

    /// Registration order in the current world (0 while not live); pairs sort by it.
    uint64_t serial() const { return serial_; }

    /// Builds the Bullet shape for this collider at the given world scale.
    virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const = 0;
    /// Volume at the given world scale, for the body's centre of mass.
    virtual float volume(const Vec3& scale) const = 0;

    /// Joins the scene's physics world (static or on the nearest body).
    void onEnable() override;
    /// Leaves the physics world.
    void onDisable() override;

  protected:
    /// Shape fields changed: the body rebuilds before the next step or query.
    void shapeChanged();

  private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vec3 center_{0.0f};

    // Run-time state, owned by the world while the collider is live.
    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;       ///< the Bullet object that carries this shape
    std::unique_ptr<PhysicsBody> own_;  ///< used when it stands alone (static or trigger)
    uint64_t serial_ = 0;               ///< registration order, for deterministic pairs
    int layer_ = 0;                     ///< layer seen at the last step
    std::vector<Handle> ignored_;       ///< colliders never touched (both sides list the pair)
};

}  // namespace snoozle
