#pragma once
#include "cinematics/CinematicStep.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

/// A closing step, played while the win screen comes up: another character appears (and may
/// walk to a point) and speaks in the balloon for 10 s, or the character says a line of its
/// own that stays up. Nothing waits for it and nothing stops it.
class ClosingStep {
  public:
    /// The step after its dialogueDelay.
    static void Play(const CinematicStep& step);

  private:
    static void withModel(const CinematicStep& step);
    static void arrived(const CinematicStep& step);
    static void balloon(const CinematicStep& step, const Vec3& above);
    static void ownLine(const CinematicStep& step);
};

}  // namespace snoozle
