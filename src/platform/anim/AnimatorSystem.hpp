#pragma once
#include "platform/core/EngineSystem.hpp"

namespace snoozle {

/// Updates every live animator in scene order in the animators step, on scaled time.
class AnimatorSystem : public EngineSystem {
  public:
    void updateAnimators(Scene& scene) override;
};

}  // namespace snoozle
