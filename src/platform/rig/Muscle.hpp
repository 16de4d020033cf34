#pragma once
#include <string>

#include "platform/core/Ref.hpp"
#include "platform/math/Math.hpp"

class btRigidBody;

namespace snoozle {

class Joint;
class Rigidbody;
class Transform;

/// One ragdoll body of a physics puppet and the animated bone it follows (the bone below the
/// puppet's target root whose name equals the body object's name). The per-muscle weights
/// multiply the puppet's own; they are stored as written and clamped to [0, 1] when used.
class Muscle {
  public:
    std::string name;       ///< the body object's name, which is also the bone's
    Ref<Rigidbody> body;    ///< the ragdoll body
    Ref<Transform> target;  ///< the animated bone (null when the rig has no such bone)
    float pinWeight = 1;
    float muscleWeight = 1;

    /// The joint on the body's object (null when it has none or it was destroyed).
    Joint* joint() const;
    /// The index of the muscle this one is jointed to, or -1 (none, broken, or not a muscle).
    int parent() const { return parent_; }
    /// Whether the body takes part in the simulation now (live, in the world, dynamic).
    bool simulated() const;
    /// The body's inverse inertia in world axes (zero while kinematic or out of the world).
    Mat3 inverseInertia();

    /// World poses of the body and the bone, read once per step before the drives.
    struct Pose {
        Vec3 bodyPosition{0.0f}, bonePosition{0.0f};
        Quat bodyRotation{1, 0, 0, 0}, boneRotation{1, 0, 0, 0};
    };
    /// This step's poses (valid while the puppet drives).
    const Pose& pose() const { return pose_; }

  private:
    friend class PhysicsPuppet;
    btRigidBody* rigid();
    void takePose();

    Ref<Joint> joint_;
    int parent_ = -1;
    btRigidBody* rigid_ = nullptr;  ///< the body's simulation object, found lazily
    Handle rigidFor_;               ///< the body rigid_ belongs to
    bool hadTarget_ = false;        ///< a bone was found (so losing it means binding again)
    int boneDepth_ = 0;             ///< depth of the bone below the target root
    Pose pose_;
};

}  // namespace snoozle
