#pragma once

namespace snoozle {

class SnoozleCharacter;

/// The character's per-frame path movement: picks the pull rule of the level (ordinary, swing
/// on the ground, swinging, stop-mode) for a held limb, slides the character back towards its
/// check point when nothing is held, returns it to its path after a swing, and trails the
/// camera target behind it. The path distance d is <= 0; forward is towards lower d.
class PathMovement {
  public:
    /// Binds the character that moves.
    explicit PathMovement(SnoozleCharacter& character) : character_(character) {}
    /// One frame of the engine's frame time.
    void apply() const;
    /// One frame of dt seconds.
    void step(float dt) const;

  private:
    bool swingLevel() const;
    bool limbHeld() const;
    bool swinging() const;
    bool stopModeLevel() const;
    float pathLength() const;
    void swingGroundStep(float dt) const;
    void returnFromSwing() const;
    void followStep(float dt) const;
    void heldStep(float dt) const;
    void slideBack(float dt) const;
    void stopModeStep(float dt) const;
    void stopModeRule(float dt) const;
    void trackFinger() const;
    SnoozleCharacter& character_;
};

}  // namespace snoozle
