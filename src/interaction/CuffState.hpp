#pragma once

namespace snoozle {

class HumanInteractStates;

/// The arrest: the officer (cinematicCharacter) reaches for the player's cuff target, the
/// character's hands follow to the cuffs (cuffTarget), the cuffs close and the level ends, or
/// with isContinue the character walks on after a second. Made on the spot from the point.
class CuffState {
  public:
    explicit CuffState(HumanInteractStates& point) : h_(point) {}

    /// Runs the sequence.
    void run();

  private:
    void cuffCharacter();
    void cuffsClosed();

    HumanInteractStates& h_;
};

}  // namespace snoozle
