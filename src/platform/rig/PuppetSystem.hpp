#pragma once
#include "platform/core/EngineSystem.hpp"

namespace snoozle {

/// Runs the physics puppets. In each physics step, after the bodies took their transforms and
/// before the simulation, it drives every puppet's muscles and pins; after the animators it
/// gives unanimated bones back their unmapped pose; in the solve step, after IK, it maps the
/// bodies onto the bones. Puppets run in scene order.
class PuppetSystem : public EngineSystem {
  public:
    /// After IK (500) and before the cameras (900).
    static constexpr int kOrder = 550;
    /// Muscle drive and pinning of every puppet.
    void beforeSimulate(Scene& scene) override;
    /// Unmapped pose back on bones nobody animated, before IK reads them.
    void updateAnimators(Scene& scene) override;
    /// Mapping of every puppet.
    void solve(Scene& scene) override;
};

}  // namespace snoozle
