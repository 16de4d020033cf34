#pragma once

namespace snoozle {

class StoreManager;

/// The level end's skin step: the next locked skin's unlock percentage rises on the skin
/// pop-up, and at 100 % the rewarded unlock is offered; below it the rewarded +40 points are.
class SkinUnlockProgress {
  public:
    static constexpr int kFull = 100;
    static constexpr float kRiseDelay = 0.5f;
    static constexpr float kRiseSeconds = 1;
    static constexpr float kNoThanksDelay = 3;
    static constexpr float kNextLevelAfterReward = 1.5f;
    static constexpr float kNextLevelWithoutSkin = 0.1f;

    /// Opens the pop-up and adds steps × 10 + bonus points to the skin in progress; with no
    /// skin left the next level loads instead. steps 0 is the rewarded step.
    void open(StoreManager& store, int steps, int bonus);

  private:
    static void showSkin(StoreManager& store, int skin, int percentage);
    static void writePercentage(StoreManager& store, float percentage);
    static void finish(StoreManager& store, int skin, int percentage, int steps);
    static void offerUnlock(StoreManager& store, int skin);
};

}  // namespace snoozle
