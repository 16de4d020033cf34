#pragma once
#include "cinematics/CinematicStep.hpp"

namespace snoozle {

/// An opening step in which the character runs along the step's own path: it is placed on
/// the path, says its line (after an external object has moved out of the way, when the step
/// names one), and then the run begins; the controller steps the run every frame until it is
/// 0.5 units before the path's start.
class PathStep {
  public:
    /// The step after its dialogueDelay: onto the path, camera and animator triggers, line.
    static void Begin(const CinematicStep& step);
    /// The run has arrived: the other character appears and, on the last step, play begins.
    static void EndRun(const CinematicStep& step);

  private:
    static void lineAbove(const CinematicStep& step);
    static void clearExternalObject(const CinematicStep& step);
    static void lineAtHead(const CinematicStep& step);
    static void startRun(const CinematicStep& step);
    static void tutorialEnd(const CinematicStep& step);
};

}  // namespace snoozle
