#pragma once

namespace snoozle {

class HumanInteractStates;

/// The water slide: the character stops, turns round and slides down the path from the point's
/// first spot, gathering speed; the slide itself is HumanInteractStates::MoveWithPath. Made on
/// the spot from the trigger point.
class AquaParkState {
  public:
    explicit AquaParkState(HumanInteractStates& point) : h_(point) {}

    /// Runs the sequence.
    void run();

  private:
    HumanInteractStates& h_;
};

}  // namespace snoozle
