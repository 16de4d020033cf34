#pragma once
#include "cinematics/CinematicStep.hpp"
#include "platform/core/Routine.hpp"

namespace snoozle {

/// An opening step in which the character keeps to its level path while another character
/// walks in (2 s, when the step gives walk points), talks in the balloon for the step's
/// duration, and walks off while the character replies. Without another character the camera
/// returns to the game view and the character says its line alone.
class MovePosStep {
  public:
    /// The step after its dialogueDelay: set-up, walk in, talk, camera trigger.
    static Routine Run(CinematicStep step);
    /// The other character's balloon is over: the reply and, on the last step, the hand-over.
    static void Reply(const CinematicStep& step);
    /// The line of a step without another character (its voice plays at once).
    static void OwnLine(const CinematicStep& step);

  private:
    static void prepare(const CinematicStep& step);
    static void walkIn(const CinematicStep& step);
    static void talk(const CinematicStep& step);
    static void otherLine(const CinematicStep& step);
    static void walkOut(const CinematicStep& step);
    static void replyLine(const CinematicStep& step);
};

}  // namespace snoozle
