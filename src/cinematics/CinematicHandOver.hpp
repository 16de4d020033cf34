#pragma once

namespace snoozle {

class PlayerController;
class SnoozleCharacter;
struct CinematicTargets;

/// How an opening cinematic gives the level to the player: the level timer may run, touch
/// control comes back (in a pose level as the step says), the level interface starts play
/// (normal time, no skip button) and the limb-handle markers grow in.
class CinematicHandOver {
  public:
    /// The hand-over of the last opening step, in order: timer, control (and path following
    /// in a pose level), start of play, markers, interaction over.
    static void HandOver(SnoozleCharacter& character, PlayerController& player,
                         const CinematicTargets& step);
    /// The hand-over at the end of the last step's path run: timer, control, start of play,
    /// markers.
    static void EndOfRun(SnoozleCharacter& character, PlayerController& player);
    /// Grows every limb-handle marker (the handle's child 2) to 0.25 over 0.5 s.
    static void ShowMarkers(const SnoozleCharacter& character);

  private:
    static void startPlay(SnoozleCharacter& character);
};

}  // namespace snoozle
