#pragma once
#include <memory>

#include "platform/core/EngineSystem.hpp"
#include "platform/physics/LayerCollisionMatrix.hpp"

namespace snoozle {

class PhysicsWorld;

/// Runs physics inside the engine's fixed step: a fresh world for every activated scene (so the
/// same input gives the same result), transforms to bodies before the step, one Bullet step of
/// exactly dt, poses back and contact callbacks after it. The layer matrix outlives scenes.
class PhysicsSystem : public EngineSystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The running engine's physics; throws NullReferenceError when there is none.
    static PhysicsSystem& get();
    /// The world of the current scene (never null while a scene is active).
    PhysicsWorld& world();
    /// Which layers collide; changes take effect at the next step.
    LayerCollisionMatrix& layerMatrix() { return layers_; }

    /// Makes a fresh world for the scene.
    void onSceneActivated(Scene&) override;
    /// Drops the scene's world.
    void onSceneUnloaded(Scene&) override;
    /// Transforms, forces and pending changes into the world.
    void beforeSimulate(Scene&) override;
    /// One Bullet step of dt, poses back, contacts out.
    void simulate(Scene&, float dt) override;

  private:
    LayerCollisionMatrix layers_;
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace snoozle
