#pragma once

namespace snoozle {

class HumanInteractStates;

/// The pool: once the controller point has allowed it (PeeLevelController: canPee, and its
/// related point armed), the character walks to the first of three dive spots
/// (diveTransforms), dives and sinks, and the level is lost. Made on the spot from the point.
class PeeLevelState {
  public:
    explicit PeeLevelState(HumanInteractStates& point) : h_(point) {}

    /// The pool's sequence (PeeLevel).
    void run();
    /// The controller point: allows the pool and arms the related point (PeeLevelController).
    void allow();

  private:
    HumanInteractStates& h_;
};

}  // namespace snoozle
