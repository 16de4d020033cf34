#pragma once

namespace snoozle {

class BezierPath;
class SnoozleCharacter;

/// Picks the path a character returns to when it lets go of a swing: its own path when it
/// hangs close enough to it (and the level then stops the character), else the first listed
/// path point below the hips within reach, else the first swing path.
class PendulumPathSelector {
  public:
    /// Binds the character whose path changes.
    explicit PendulumPathSelector(SnoozleCharacter& character) : character_(character) {}
    /// Chooses and sets levelPath.
    void apply() const;
    /// Whether x offset dx lies in one of the two windows (e - a, e) or (-e, b - e).
    static bool inWindow(float dx, float e, float a, float b);

  private:
    BezierPath* pathBelowHips() const;
    SnoozleCharacter& character_;
};

}  // namespace snoozle
