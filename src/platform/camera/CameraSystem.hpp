#pragma once
#include "platform/core/EngineSystem.hpp"

namespace snoozle {

/// Runs the camera rig in the solve step, after IK: virtual cameras follow their targets,
/// state-driven rigs blend their children, shakers age, then every brain writes its camera.
class CameraSystem : public EngineSystem {
  public:
    void solve(Scene& scene) override;
};

}  // namespace snoozle
