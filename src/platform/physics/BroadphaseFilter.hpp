#pragma once
#include <btBulletDynamicsCommon.h>

namespace snoozle {

/// Keeps pairs that can never report or respond (static against static) out of the broadphase.
class BroadphaseFilter : public btOverlapFilterCallback {
  public:
    /// Whether the broadphase keeps the pair (PhysicsDispatcher::mayPair).
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace snoozle
