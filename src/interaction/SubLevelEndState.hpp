#pragma once

namespace snoozle {

class HumanInteractStates;

/// The end of a stage: the check point moves up to the character, the door opens its blend
/// shape and, unless isContinue, the character stops and the stage's end is raised. Made on the
/// spot from the trigger point.
class SubLevelEndState {
  public:
    explicit SubLevelEndState(HumanInteractStates& point) : h_(point) {}

    /// Runs the sequence.
    void run();

  private:
    HumanInteractStates& h_;
};

}  // namespace snoozle
