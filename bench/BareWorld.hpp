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
    /// Touching points (closer than 1 cm) of pairs with an awake party, after the last step.
    int awakePoints() { return awakePoints(dispatcher_); }
    /// The same count for any dispatcher (resting pairs keep old manifolds in one world and
    /// never made them in the other, so they are left out).
    static int awakePoints(btDispatcher& d);
    /// Number of rigid bodies copied.
    int bodyCount() const { return bodies_; }

  private:
    /// The engine's pairing rules, copied into a table of allowed object pairs.
    struct PairTable : btOverlapFilterCallback {
        int n = 0;
        std::vector<char> allowed;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };
    /// Runs the narrowphase for the pairs the engine would: triggers always, other pairs
    /// while one party is awake (Bullet's own rule).
    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    };
    void copyObject(btCollisionObject& source, int index);
    void copyJoint(btTypedConstraint& source);
    void buildPairs(PhysicsWorld& ours);

    btDefaultCollisionConfiguration config_;
    Dispatcher dispatcher_{&config_};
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
