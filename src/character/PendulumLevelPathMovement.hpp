#pragma once

namespace snoozle {

class SnoozleCharacter;

/// The pull rule of swing levels while the character is on the ground: the ordinary rule with
/// the bare bounds (-0.52 from the hips, -0.1 from the shoulder), the path object left as it
/// is, and no check point to stop giving way.
class PendulumLevelPathMovement {
  public:
    /// Binds the character that moves.
    explicit PendulumLevelPathMovement(SnoozleCharacter& character) : character_(character) {}
    /// One frame of dt seconds.
    void apply(float dt) const;

  private:
    SnoozleCharacter& character_;
};

}  // namespace snoozle
