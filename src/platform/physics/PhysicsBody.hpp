#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/BulletMath.hpp"

namespace snoozle {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One Bullet collision object and its compound shape. A Rigidbody owns one that carries all
/// its solid colliders; a collider without a body, or a trigger on a body, owns one of its own.
/// Internal to the physics world: game code sees Rigidbody and Collider only.
class PhysicsBody {
  public:
    /// A body for a Rigidbody component.
    explicit PhysicsBody(Rigidbody& rigidbody);
    /// A stand-alone object for one collider (static, or a trigger riding on follow).
    explicit PhysicsBody(Collider& collider);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    /// The object whose transform this body follows or drives.
    GameObject& owner() const { return *owner_; }
    /// The Rigidbody component (nullptr for a stand-alone collider object).
    Rigidbody* rigidbody() const { return rigidbody_; }
    /// The stand-alone collider (nullptr for a Rigidbody's body).
    Collider* single() const { return single_; }
    /// The Bullet object.
    btCollisionObject& object() const { return *object_; }
    /// The Bullet rigid body (nullptr for a stand-alone collider object).
    btRigidBody* rigid() const { return rigidBody_; }
    /// The compound shape; child i belongs to colliders()[i] (empty while direct()).
    btCompoundShape& shape() const { return *shape_; }
    /// Whether the object carries its one collider's shape itself, without a compound.
    bool direct() const { return direct_; }
    /// The collider of compound child i (any index while direct()), or nullptr.
    Collider* colliderAt(int child) const;
    /// The solid colliders (or the single one) in child order.
    std::vector<Collider*>& colliders() { return colliders_; }
    /// The colliders, read-only.
    const std::vector<Collider*>& colliders() const { return colliders_; }

    /// Moves by forces and contacts.
    bool isDynamic() const;
    /// A stand-alone trigger.
    bool isTrigger() const;
    /// The Rigidbody whose velocity this object shares, if any.
    Rigidbody* movingBody() const;

    /// Rebuilds the compound from colliders(); returns the summed local inertia.
    btVector3 rebuildShape(float mass);
    /// Owner's rigid world pose (position and rotation).
    btTransform ownerPose() const;
    /// Places the Bullet object at the owner's pose (shifted to the centre of mass).
    void placeAtOwner();
    /// The owner pose that the Bullet object's current pose stands for.
    btTransform poseForOwner() const;

    /// Centre of mass offset in the owner's rigid frame (world units).
    btVector3 com{0, 0, 0};
    /// Hash of the owner's transform versions up the chain, as last seen or written.
    uint64_t stamp = 0;
    /// Depth of the owner in the hierarchy (parents write back before children).
    int depth = 0;
    /// In the Bullet world now.
    bool inWorld = false;
    /// Needs rebuildShape before the next step or query.
    bool dirty = true;
    /// Linear velocity before the step, for collision reports.
    Vec3 preVelocity{0.0f};
    /// Rigidbody whose pose a stand-alone trigger rides on.
    Rigidbody* follow = nullptr;

    /// Hash of the transform versions from t up to the root.
    static uint64_t chainStamp(const Transform& t, int* depthOut = nullptr);

  private:
    void makeObject();
    GameObject* owner_;
    Rigidbody* rigidbody_ = nullptr;
    Collider* single_ = nullptr;
    std::unique_ptr<btCompoundShape> shape_;
    std::vector<std::unique_ptr<btCollisionShape>> leaves_;
    std::unique_ptr<btCollisionObject> object_;
    btRigidBody* rigidBody_ = nullptr;
    std::vector<Collider*> colliders_;
    bool direct_ = false;
};

}  // namespace snoozle
