#pragma once
#include <ostream>

#include "platform/core/EngineSystem.hpp"

namespace snoozle {

/// Writes a line for every scene load and every traced game event of a verbose run.
class RunTracer : public EngineSystem {
  public:
    /// Traces into out until destroyed.
    explicit RunTracer(std::ostream& out);
    ~RunTracer() override;
    RunTracer(const RunTracer&) = delete;
    RunTracer& operator=(const RunTracer&) = delete;

    void onSceneActivated(Scene& scene) override;

  private:
    std::ostream& out_;
    int listener_ = 0;
};

}  // namespace snoozle
