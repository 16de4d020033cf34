#pragma once
#include <string>

#include "core/GameTypes.hpp"

namespace snoozle {

class KeyValueStore;

/// The player's stored progress, typed: level, coins, hammers, skins, decorations and settings,
/// each under its key exactly as the store spells it (StoredKeys). The only writer of a
/// progress key; everything else reads and writes progress through here.
class Progress {
  public:
    /// Progress kept in store.
    explicit Progress(KeyValueStore& store) : store_(store) {}
    /// Progress in the running engine's store.
    static Progress current();

    /// The level the player is on (CurrentLevel, 1 when never stored), brought into
    /// CurrentLevelMin..CurrentLevelMax so that a damaged or hostile value cannot overflow the
    /// level sums.
    int level() const;
    /// Stores the level the player is on, brought into the same range (wide, so that one level
    /// up from the highest cannot overflow).
    void setLevel(long long level);
    /// One level up: the next level becomes the current one.
    void toNextLevel();
    /// Whether the last scene left was the garden (FromGardenScene).
    bool fromGarden() const;
    /// Stores whether the last scene left was the garden.
    void setFromGarden(bool fromGarden);
    /// Real seconds since start-up of the last interstitial or rewarded video
    /// (LastInterstitialTimeSinceStartup, 0 when never stored).
    float lastInterstitialTime() const;
    void setLastInterstitialTime(float seconds);

    /// Coins (TotalCoin) and hammers (TotalHammer) owned.
    int coins() const;
    void setCoins(int coins);
    int hammers() const;
    void setHammers(int hammers);
    /// The win screen's coin multiplier (CoinMultiplier, 2 when never stored).
    int coinMultiplier() const;
    void setCoinMultiplier(int multiplier);

    /// Whether skin is unlocked ("UnlockedSkin:<n>" is "Unlocked").
    bool skinUnlocked(int skin) const;
    void setSkinUnlocked(int skin, bool unlocked);
    /// How far the skin's unlock has filled ("UnlockPercentage:<n>").
    float unlockPercentage(int skin) const;
    void setUnlockPercentage(int skin, float percentage);
    /// The skin the end-of-level fill is unlocking (SkinToUnlock, 1 when never stored).
    int skinToUnlock() const;
    void setSkinToUnlock(int skin);

    /// The garden environment shown (CurrentEnvironment, "Garden" when never stored).
    std::string currentEnvironment() const;
    void setCurrentEnvironment(const std::string& environment);
    /// Whether an environment is unlocked ("UnlockedEnvironment <name>" is 1).
    bool environmentUnlocked(EnvironmentType type) const;
    void setEnvironmentUnlocked(EnvironmentType type, bool unlocked);
    /// The stage a decoration is at ("DecorIndex<name>").
    int decorIndex(Decor decor) const;
    void setDecorIndex(Decor decor, int index);
    /// The hammers spent on a decoration's current stage ("HammerIndex<name>").
    int hammerIndex(Decor decor) const;
    void setHammerIndex(Decor decor, int index);
    /// How full a decoration's stage bar is ("FillAmount<name>").
    float fillAmount(Decor decor) const;
    void setFillAmount(Decor decor, float amount);

    /// Sound and vibration settings (SoundOn, HapticOn; on when never stored).
    bool soundOn() const;
    void setSoundOn(bool on);
    bool hapticOn() const;
    void setHapticOn(bool on);

    /// The skin the sleeper wears ("EquippedSkin:", 0 when never stored).
    int equippedSkin() const;
    void setEquippedSkin(int skin);
    /// The rewarded store skin last selected (ShopSkinToUnlock, 1 when never stored).
    int shopSkinToUnlock() const;
    void setShopSkinToUnlock(int skin);

  private:
    KeyValueStore& store_;
};

}  // namespace snoozle
