#pragma once
#include "platform/core/Ref.hpp"
#include "platform/tween/Tween.hpp"

namespace snoozle {

class Object;
class RectTransform;
class Text;
class Transform;

/// The win screen's multiplier game: an arrow sweeps to and fro over seven zones (x2 x3 x4 x5
/// x4 x3 x2), the zone under it is lit and the multiply button shows the coins it would pay.
/// Stopping it keeps the arrow's multiplier for the rewarded pay-out.
class ArrowGame {
  public:
    static constexpr float kStart = -185;
    static constexpr float kEnd = 180;
    static constexpr float kHeight = 44;
    static constexpr float kSweepSeconds = 1;
    static constexpr int kZoneCount = 7;

    /// The zone holding the arrow at x (0 far left .. 6 far right), or -1 on a zone's edge:
    /// the bounds are strict, so the edges themselves light nothing.
    static int zoneAt(float x);
    /// The multiplier paid at x: 2 in the outer zones up to 5 in the centre; an edge pays the
    /// inner of its two zones.
    static int multiplierAt(float x);

    /// Builds the sweep paused with the arrow at its start; canvas is the game canvas. The
    /// sweep ends with owner (the object that holds this game).
    void build(const Object& owner, Transform* canvas);
    /// Plays the sweep built last.
    void play();
    /// Pauses the arrow and stores its multiplier (CoinMultiplier); answers it.
    int stop();
    /// Pauses the arrow where it is (the pay-out has begun).
    void pause();
    /// Moves the arrow to x and updates the zones and the multiply text (each sweep step).
    void step(float x);
    /// The arrow's horizontal anchored position.
    float position() const { return position_; }
    /// Whether the sweep is running.
    bool running() const;

  private:
    float position_ = kStart;
    Tween sweep_;
    Ref<RectTransform> arrow_;
    Ref<Text> multiplyText_;
    Ref<Transform> zones_;
};

}  // namespace snoozle
