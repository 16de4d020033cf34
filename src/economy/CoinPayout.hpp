#pragma once
#include <functional>

namespace snoozle {

class Object;
class Transform;

/// The level-end pay-out on screen: the coin amount written on the win screen, the counter
/// counting up, and the coin and hammer icons bursting out and flying onto the counter.
class CoinPayout {
  public:
    static constexpr float kCountDelay = 0.5f;
    static constexpr float kCountSeconds = 1;
    static constexpr float kBurstSeconds = 0.5f;
    static constexpr float kFlySeconds = 0.25f;
    static constexpr float kFlyStagger = 0.1f;

    /// Shows coins being paid on top of fromCoins; credited runs once the counter has counted
    /// up (it credits the wallet). Every tween ends with owner; canvas is the game canvas.
    void start(const Object& owner, Transform* canvas, int fromCoins, int coins,
               std::function<void()> credited);

  private:
    void countUp(const Object& owner, Transform* canvas, int fromCoins, int coins,
                 std::function<void()> credited);
    void flyIcons(Transform* canvas);
};

}  // namespace snoozle
