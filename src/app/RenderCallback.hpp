#pragma once
#include <functional>

#include "platform/core/EngineSystem.hpp"

namespace snoozle {

/// An engine system that draws through a function in the render step (step 10 of the frame),
/// so the window draws each stepped frame exactly where the engine's frame order puts it:
/// after solving, before end-of-frame routines and deferred destroys.
class RenderCallback : public EngineSystem {
  public:
    /// Draws with fn in every rendered frame.
    explicit RenderCallback(std::function<void(Scene&)> fn) : fn_(std::move(fn)) {}
    void render(Scene& scene) override;

  private:
    std::function<void(Scene&)> fn_;
};

}  // namespace snoozle
