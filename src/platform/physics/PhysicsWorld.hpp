#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/BroadphaseFilter.hpp"
#include "platform/physics/ContactTracker.hpp"
#include "platform/physics/LayerCollisionMatrix.hpp"
#include "platform/physics/PhysicsDispatcher.hpp"

namespace snoozle {

class Collider;
class Joint;
class PhysicsBody;
class Rigidbody;

/// The Bullet world of one scene and the bookkeeping that keeps it in step with the scene's
/// components: bodies, colliders and joints register while they are live; changes are applied
/// before the next step or query; poses flow from transforms before a step and back after it.
class PhysicsWorld {
  public:
    /// Gravity of a new world, m/s^2.
    static constexpr float kGravity = -9.81f;
    /// Contacts whose surfaces are further apart than this do not count as touching.
    static constexpr float kContactSlop = 0.01f;

    /// An empty world that filters pairs with layers (kept by reference).
    explicit PhysicsWorld(const LayerCollisionMatrix& layers);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// A collider became live.
    void addCollider(Collider& c);
    /// A collider stops being live; its partners get exit callbacks now (when report is set).
    void removeCollider(Collider& c, bool report = true);
    /// A collider's shape or trigger switch changed.
    void colliderChanged(Collider& c);
    /// A body became live.
    void addBody(Rigidbody& rb);
    /// A body stops being live; its colliders become static until another body claims them.
    void removeBody(Rigidbody& rb);
    /// A body's mass, kinematic switch, gravity, constraints or centre of mass changed.
    void bodyChanged(Rigidbody& rb);
    /// A joint became live.
    void addJoint(Joint& j);
    /// A joint stops being live.
    void removeJoint(Joint& j);
    /// A joint's bodies, frames or limits changed: it is rebuilt before the next step.
    void jointChanged(Joint& j);
    /// Applies pending changes to the Bullet world (done before every step and query).
    void flush();

    /// Transforms to bodies: teleports, kinematic targets, forces and drag.
    void beforeStep(float dt);
    /// Advances Bullet by exactly dt, writes poses back and delivers contacts.
    void step(float dt);

    /// The nearest live Rigidbody on c's object or above it, or nullptr.
    Rigidbody* bodyFor(const Collider& c) const;
    /// The body c was simulated with in the last step (bodyFor while attachments are pending).
    Rigidbody* attachedBody(const Collider& c) const;
    /// Whether some collider may have changed body since the last flush.
    bool attachmentsPending() const { return attachDirty_; }
    /// Whether two colliders' layers interact.
    bool layersCollide(const Collider& a, const Collider& b) const;
    /// Whether two colliders may touch: their layers interact and neither ignores the other.
    bool pairAllowed(const Collider& a, const Collider& b) const;
    /// Two colliders started or stopped ignoring each other: their cached contacts go.
    void pairFilterChanged(const Collider& a, const Collider& b);

    /// The Bullet world.
    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    /// The Bullet world, read-only.
    const btDiscreteDynamicsWorld& dynamics() const { return *world_; }
    /// Touching pairs (for tests and stats).
    const ContactTracker& contacts() const { return contacts_; }
    /// Number of Bullet collision objects.
    int objectCount() const { return world_->getNumCollisionObjects(); }

  private:
    static bool childPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1);
    void resolveAttachments();
    void attach(Collider& c, PhysicsBody* target);
    void detach(Collider& c);
    void rebuild(PhysicsBody& b);
    void configureRigid(PhysicsBody& b, const btVector3& inertia);
    void addToWorld(PhysicsBody& b);
    void removeFromWorld(PhysicsBody& b);
    void refreshLayers();
    void syncBody(PhysicsBody& b, float dt);
    void syncStandalone(PhysicsBody& b);
    void writeBack();
    void breakJoints();
    void dropJointsOf(const PhysicsBody& b);
    void buildJoint(Joint& j);
    void releaseJoint(Joint& j);
    PhysicsBody* liveBody(Rigidbody* rb) const;

    const LayerCollisionMatrix& layers_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<PhysicsDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    BroadphaseFilter filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    ContactTracker contacts_;

    std::vector<Collider*> colliders_;     ///< live colliders, in registration order
    std::vector<Rigidbody*> rigidbodies_;  ///< live bodies, in registration order
    std::vector<Joint*> joints_;           ///< live joints, in registration order
    std::vector<PhysicsBody*> byDepth_;    ///< scratch: write-back order
    uint64_t serial_ = 0;
    bool attachDirty_ = false;
    bool anyDirty_ = false;
};

}  // namespace snoozle
