#pragma once
// A plain Bullet world holding a copy of a level's physics world: the same shapes, bodies,
// joints and pairs, nothing of the engine around them. Each step it takes the live world's
// state (poses, velocities, forces, sleep), so stepping both measures what the engine adds to
// Bullet for exactly the same work.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace snoozle {

class PhysicsWorld;

class BareWorld {
  public:
    /// Copies every object and joint of ours (shapes are shared, not copied).
    explicit BareWorld(PhysicsWorld& ours);
    ~BareWorld();
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    /// Sets every copy to its original's current state.
    void copyState();
    /// One Bullet step of dt.
    void step(float dt) { world_.stepSimulation(dt, 0, dt); }
    /// Contact points closer than 1 cm after the last step.
    int touchingPoints() const;
    /// Number of rigid bodies copied.
    int bodyCount() const { return bodies_; }

  private:
    /// The engine's pairing rules, copied into a table of allowed object pairs.
    struct PairTable : btOverlapFilterCallback {
        int n = 0;
        std::vector<char> allowed;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };
    void copyObject(btCollisionObject& source, int index);
    void copyJoint(btTypedConstraint& source);
    void buildPairs(PhysicsWorld& ours);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    PairTable pairs_;
    std::vector<btCollisionObject*> sources_;
    std::vector<std::unique_ptr<btCollisionObject>> copies_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
    int bodies_ = 0;
};

}  // namespace snoozle
