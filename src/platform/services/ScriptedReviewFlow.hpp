#pragma once
#include "platform/services/SimulatedReviewFlow.hpp"

namespace snoozle {

/// The in-app review for tests: requests succeed or fail as set, after the set frame delay,
/// and a launch ends by itself (no panel), its callback one delay later.
class ScriptedReviewFlow : public SimulatedReviewFlow {
  public:
    /// A flow whose requests succeed (or fail), each answer `delayFrames` frames later.
    explicit ScriptedReviewFlow(bool succeeds = true, int delayFrames = 0);

  protected:
    bool endsByItself() const override { return true; }
};

}  // namespace snoozle
