#pragma once
#include <vector>

#include "platform/core/EngineSystem.hpp"

namespace snoozle {

class VirtualCamera;

/// Runs the camera rig in the solve step, after IK: virtual cameras follow their targets,
/// state-driven rigs blend their children, shakers age, then every brain writes its camera.
class CameraSystem : public EngineSystem {
  public:
    void solve(Scene& scene) override;

  private:
    std::vector<VirtualCamera*> cameras_;  ///< this frame's snapshot, kept for its room
};

}  // namespace snoozle
