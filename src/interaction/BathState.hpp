#pragma once

namespace snoozle {

class HumanInteractStates;

/// The bath: the character stops, changes into its first costume, showers at the point's first
/// spot and dances at its second. Made on the spot from the trigger point; what runs later
/// holds handles, never this object.
class BathState {
  public:
    explicit BathState(HumanInteractStates& point) : h_(point) {}

    /// Runs the sequence.
    void run();

  private:
    void changeClothes();
    void moves();

    HumanInteractStates& h_;
};

}  // namespace snoozle
