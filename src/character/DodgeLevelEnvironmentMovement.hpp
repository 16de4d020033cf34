#pragma once

namespace snoozle {

class SnoozleCharacter;

/// Moves the dodge level's environment under the character: the cinematic script slides it
/// along z so that the next enemies come into view.
class DodgeLevelEnvironmentMovement {
  public:
    static constexpr float kSeconds = 3;

    /// Binds the character whose environment moves.
    explicit DodgeLevelEnvironmentMovement(SnoozleCharacter& character) : character_(character) {}
    /// Moves the environment by targetValue along z over 3 s.
    void apply(float targetValue) const;

  private:
    SnoozleCharacter& character_;
};

}  // namespace snoozle
