#pragma once

namespace snoozle {

class SnoozleCharacter;

/// The rope of vertical-transport levels: a thin yellow line from the rope object to its end
/// point, redrawn every frame as both move.
class CreateRope {
  public:
    static constexpr float kWidth = 0.1f;

    /// Binds the character that owns the rope.
    explicit CreateRope(SnoozleCharacter& character) : character_(character) {}
    /// Styles the line on first use, then puts its two points; only in vertical-transport
    /// levels.
    void apply() const;

  private:
    SnoozleCharacter& character_;
};

}  // namespace snoozle
