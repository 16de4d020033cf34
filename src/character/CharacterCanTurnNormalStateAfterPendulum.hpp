#pragma once

namespace snoozle {

class SnoozleCharacter;

/// Whether a character at the end of a swing may go back to walking: always on the first
/// swing path, on another path only while it hangs within reach of that path's x.
class CharacterCanTurnNormalStateAfterPendulum {
  public:
    /// Binds the character asked about.
    explicit CharacterCanTurnNormalStateAfterPendulum(const SnoozleCharacter& character)
        : character_(character) {}
    /// True when the character may return from the swing.
    bool answer() const;

  private:
    const SnoozleCharacter& character_;
};

}  // namespace snoozle
