/*
 * Gives the stored progress values typed getters and setters over one KeyValueStore. Nothing is
 * cached: a getter reads the store at each call and a setter writes straight to it, so separate
 * Progress objects on the same store agree. Flags are kept as the integers 0 and 1, and any
 * non-zero value reads as true. Keys for a single skin, environment or decoration are built from
 * the argument at each call. Only the level is brought into a range here; other numbers pass
 * through as given.
 */
#include "core/Progress.hpp"

#include <algorithm>

#include "core/StoredKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace snoozle {
namespace K = StoredKeys;

// The returned object holds a reference to the engine's store, so it must not be used after that
// store is gone.
Progress Progress::current() {
    return Progress(Engine::current().store());
}

// Clamping on reading as well as on writing covers a value that reached the store by another way
// than setLevel.
int Progress::level() const {
    return std::clamp(store_.getInt(K::CurrentLevel, K::CurrentLevelDefault), K::CurrentLevelMin,
                      K::CurrentLevelMax);
}
// The parameter is wider than the stored int so that the clamp comes before the narrowing; a sum
// just past the int range ends at CurrentLevelMax instead of wrapping.
void Progress::setLevel(long long level) {
    store_.setInt(K::CurrentLevel,
                  int(std::clamp<long long>(level, K::CurrentLevelMin, K::CurrentLevelMax)));
}
// At CurrentLevelMax the sum is clamped back, so the level stays where it is.
void Progress::toNextLevel() {
    setLevel(level() + 1LL);
}
bool Progress::fromGarden() const {
    return store_.getInt(K::FromGardenScene) != 0;
}
void Progress::setFromGarden(bool fromGarden) {
    store_.setInt(K::FromGardenScene, fromGarden ? 1 : 0);
}
float Progress::lastInterstitialTime() const {
    return store_.getFloat(K::LastInterstitialTimeSinceStartup);
}
void Progress::setLastInterstitialTime(float seconds) {
    store_.setFloat(K::LastInterstitialTimeSinceStartup, seconds);
}

int Progress::coins() const {
    return store_.getInt(K::TotalCoin);
}
// The amount replaces the total rather than adding to it, so a caller that earns or spends coins
// reads, computes and then stores.
void Progress::setCoins(int coins) {
    store_.setInt(K::TotalCoin, coins);
}
int Progress::hammers() const {
    return store_.getInt(K::TotalHammer);
}
void Progress::setHammers(int hammers) {
    store_.setInt(K::TotalHammer, hammers);
}
int Progress::coinMultiplier() const {
    return store_.getInt(K::CoinMultiplier, K::CoinMultiplierDefault);
}
void Progress::setCoinMultiplier(int multiplier) {
    store_.setInt(K::CoinMultiplier, multiplier);
}

// Exactly the SkinUnlocked text counts as unlocked; a skin never stored, or stored with some other
// text, reads as locked.
bool Progress::skinUnlocked(int skin) const {
    return store_.getString(K::UnlockedSkin(skin), K::SkinLocked) == K::SkinUnlocked;
}
void Progress::setSkinUnlocked(int skin, bool unlocked) {
    store_.setString(K::UnlockedSkin(skin), unlocked ? K::SkinUnlocked : K::SkinLocked);
}
float Progress::unlockPercentage(int skin) const {
    return store_.getFloat(K::UnlockPercentage(skin));
}
void Progress::setUnlockPercentage(int skin, float percentage) {
    store_.setFloat(K::UnlockPercentage(skin), percentage);
}
int Progress::skinToUnlock() const {
    return store_.getInt(K::SkinToUnlock, K::SkinToUnlockDefault);
}
void Progress::setSkinToUnlock(int skin) {
    store_.setInt(K::SkinToUnlock, skin);
}

std::string Progress::currentEnvironment() const {
    return store_.getString(K::CurrentEnvironment, K::CurrentEnvironmentDefault);
}
// The name is stored unchecked, so it is up to the caller to pass one that readers of this key
// will recognise.
void Progress::setCurrentEnvironment(const std::string& environment) {
    store_.setString(K::CurrentEnvironment, environment);
}
bool Progress::environmentUnlocked(EnvironmentType type) const {
    return store_.getInt(K::UnlockedEnvironment(type)) != 0;
}
void Progress::setEnvironmentUnlocked(EnvironmentType type, bool unlocked) {
    store_.setInt(K::UnlockedEnvironment(type), unlocked ? 1 : 0);
}
// The stage, hammer and fill values of a decoration share DecorKey and differ only in the format
// passed, so a getter and its setter must use the same one.
int Progress::decorIndex(Decor decor) const {
    return store_.getInt(K::DecorKey(K::DecorIndexFormat, decor));
}
void Progress::setDecorIndex(Decor decor, int index) {
    store_.setInt(K::DecorKey(K::DecorIndexFormat, decor), index);
}
int Progress::hammerIndex(Decor decor) const {
    return store_.getInt(K::DecorKey(K::HammerIndexFormat, decor));
}
void Progress::setHammerIndex(Decor decor, int index) {
    store_.setInt(K::DecorKey(K::HammerIndexFormat, decor), index);
}
float Progress::fillAmount(Decor decor) const {
    return store_.getFloat(K::DecorKey(K::FillAmountFormat, decor));
}
void Progress::setFillAmount(Decor decor, float amount) {
    store_.setFloat(K::DecorKey(K::FillAmountFormat, decor), amount);
}

// The explicit default makes a setting that was never stored read as on, while a stored 0 keeps it
// off.
bool Progress::soundOn() const {
    return store_.getInt(K::SoundOn, K::SettingOnDefault) != 0;
}
void Progress::setSoundOn(bool on) {
    store_.setInt(K::SoundOn, on ? 1 : 0);
}
bool Progress::hapticOn() const {
    return store_.getInt(K::HapticOn, K::SettingOnDefault) != 0;
}
void Progress::setHapticOn(bool on) {
    store_.setInt(K::HapticOn, on ? 1 : 0);
}

int Progress::equippedSkin() const {
    return store_.getInt(K::EquippedSkin, 0);
}
void Progress::setEquippedSkin(int skin) {
    store_.setInt(K::EquippedSkin, skin);
}
// Kept under another key than skinToUnlock, so the store's selection and the end-of-level fill do
// not overwrite each other.
int Progress::shopSkinToUnlock() const {
    return store_.getInt(K::ShopSkinToUnlock, K::ShopSkinToUnlockDefault);
}
void Progress::setShopSkinToUnlock(int skin) {
    store_.setInt(K::ShopSkinToUnlock, skin);
}

}  // namespace snoozle
