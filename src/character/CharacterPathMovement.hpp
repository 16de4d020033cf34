#pragma once

namespace snoozle {

class SnoozleCharacter;

/// How one pull rule reads its bounds: ordinary levels scale the hip and shoulder bounds by
/// the pull multiplier, turn the path object and never give way past the check point; swing
/// levels on the ground use the bare bounds and ignore the check point.
struct PullRuleOptions {
    float hipBound = -0.52f;      ///< a hip pull at or below this drags forward
    float shoulderBound = -0.1f;  ///< a shoulder pull at or below this drags forward
    bool turnPath = true;         ///< turn the path object to (85, 0, 0) on a strong pull
    bool keepCheckPoint = true;   ///< giving way stops at the check point
};

/// The pull rule of ordinary levels while a limb is held: a strong pull from the hips or the
/// shoulder drags the character forward (d decreases) at a speed proportional to the pull, a
/// weak one lets it give way backwards, never behind its check point.
class CharacterPathMovement {
  public:
    static constexpr float kHipPull = -0.52f;
    static constexpr float kShoulderPull = -0.1f;

    /// Binds the character that moves.
    explicit CharacterPathMovement(SnoozleCharacter& character) : character_(character) {}
    /// One frame of dt seconds under the ordinary-level bounds (scaled by the pull multiplier).
    void apply(float dt) const;
    /// One frame of dt seconds under the given bounds; shared with the swing-level rule.
    void applyRule(const PullRuleOptions& rule, float dt) const;

  private:
    void dragForward(float speed, float dt, float lead) const;
    void giveWay(float speed, float dt) const;
    void turnPathObject(const PullRuleOptions& rule) const;
    SnoozleCharacter& character_;
};

}  // namespace snoozle
