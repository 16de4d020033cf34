#pragma once
#include "platform/core/Routine.hpp"

namespace snoozle {

class SnoozleCharacter;

/// A knock-out by something that hits the character, and the stand-up after it. With the
/// character's ragdollPassOut (an A/B flag) it passes out as a ragdoll: control and the path
/// stop, over 0.6 s the puppet's mapping weight goes to 0.8, its pin weight to 0 and its
/// muscle weight to 0.2 (any pinning, or full muscles, would hold the body up), and a second
/// before the end all three come back to the values they had over 1.5 s. Without the flag it
/// plays "ShakeOut". Either way control and the path come back when it is over.
class CharacterPassOut {
  public:
    /// Knocks the character out now for duration seconds.
    static void start(SnoozleCharacter& character, float duration);

  private:
    /// The puppet's weights before the knock-out.
    struct Weights {
        float mapping = 1, pin = 1, muscle = 1;
    };
    static void blend(SnoozleCharacter& character, Weights from, Weights to, float seconds);
    static Routine standUp(SnoozleCharacter* character, float duration, Weights before);
};

}  // namespace snoozle
