#pragma once
#include "platform/core/EngineSystem.hpp"

namespace snoozle {

/// Runs every rig in the solve step, after the after-frame callbacks: interaction systems
/// first (they set effector weights), then the IK solvers, in scene order.
class IKSystem : public EngineSystem {
  public:
    void solve(Scene& scene) override;
};

}  // namespace snoozle
