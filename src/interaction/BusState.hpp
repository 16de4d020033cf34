#pragma once

namespace snoozle {

class HumanInteractStates;

/// Getting on the bus: confetti, the character stops and turns; the bus (schoolBus) drives up,
/// the character walks to its boarding spot, the door (schoolBusDoor) opens and the bus drives
/// off with the character. Made on the spot from the trigger point.
class BusState {
  public:
    explicit BusState(HumanInteractStates& point) : h_(point) {}

    /// Runs the sequence.
    void run();

  private:
    HumanInteractStates& h_;
};

}  // namespace snoozle
