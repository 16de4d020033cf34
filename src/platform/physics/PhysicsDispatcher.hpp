#pragma once
#include <btBulletDynamicsCommon.h>

namespace snoozle {

class LayerCollisionMatrix;
class PhysicsBody;

/// Bullet's dispatcher with the engine's pairing rules: triggers meet everything, solid pairs
/// need a dynamic party, parts of one body never meet, sleeping pairs keep their contacts.
class PhysicsDispatcher : public btCollisionDispatcher {
  public:
    PhysicsDispatcher(btCollisionConfiguration* config, const LayerCollisionMatrix& layers)
        : btCollisionDispatcher(config), layers_(layers) {}
    /// Whether two bodies may ever touch (also used by the broadphase filter).
    static bool mayPair(const PhysicsBody& a, const PhysicsBody& b);
    /// Whether Bullet runs the narrowphase for the pair this step.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    /// Colliders that ignore each other get an algorithm that tests nothing.
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a,
                                        const btCollisionObjectWrapper* b,
                                        btPersistentManifold* shared,
                                        ebtDispatcherQueryType type) override;

  private:
    const LayerCollisionMatrix& layers_;
};

}  // namespace snoozle
