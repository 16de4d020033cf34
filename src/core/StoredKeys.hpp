#pragma once
#include <string>

#include "core/GameTypes.hpp"

namespace snoozle {

/// Every key the game keeps in the store, exactly as it is spelled there (colons and blanks
/// included), with the default each read uses, and the builders of keys with a variable part.
namespace StoredKeys {

inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr int CurrentLevelDefault = 1;
/// The levels CurrentLevel may hold: far beyond any player, far below what overflows the
/// arithmetic done on level numbers.
inline constexpr int CurrentLevelMin = 1;
inline constexpr int CurrentLevelMax = 1'000'000;
inline constexpr const char* FromGardenScene = "FromGardenScene";

inline constexpr const char* TotalCoin = "TotalCoin";
inline constexpr const char* TotalHammer = "TotalHammer";
inline constexpr const char* CoinMultiplier = "CoinMultiplier";
inline constexpr int CoinMultiplierDefault = 2;
inline constexpr const char* UnlockedSkinPrefix = "UnlockedSkin:";
inline constexpr const char* SkinLocked = "Locked";
inline constexpr const char* SkinUnlocked = "Unlocked";
inline constexpr const char* EquippedSkin = "EquippedSkin:";
inline constexpr const char* UnlockPercentagePrefix = "UnlockPercentage:";
inline constexpr const char* SkinToUnlock = "SkinToUnlock";
inline constexpr int SkinToUnlockDefault = 1;
inline constexpr const char* ShopSkinToUnlock = "ShopSkinToUnlock";
inline constexpr int ShopSkinToUnlockDefault = 1;
inline constexpr const char* SoundOn = "SoundOn";
inline constexpr const char* HapticOn = "HapticOn";
inline constexpr int SettingOnDefault = 1;

inline constexpr const char* CurrentEnvironment = "CurrentEnvironment";
inline constexpr const char* CurrentEnvironmentDefault = "Garden";
inline constexpr const char* UnlockedEnvironmentPrefix = "UnlockedEnvironment ";
inline constexpr const char* DecorIndexFormat = "DecorIndex{0}";
inline constexpr const char* HammerIndexFormat = "HammerIndex{0}";
inline constexpr const char* FillAmountFormat = "FillAmount{0}";

inline constexpr const char* LastInterstitialTimeSinceStartup = "LastInterstitialTimeSinceStartup";

inline constexpr const char* CurrentControlGroup = "CurrentControlGroup";
inline constexpr const char* CurrentControlGroupITTwo = "CurrentControlGroupITTwo";
inline constexpr const char* CurrentControlGroupIterationThree =
    "CurrentControlGroupIterationThree";
inline constexpr const char* CurrentControlGroupIterationFour = "CurrentControlGroupIterationFour";
inline constexpr const char* CurrentControlGroupIterationFive = "CurrentControlGroupIterationFive";
inline constexpr const char* CurrentControlGroupInterstitalOps =
    "CurrentControlGroup_InterstitalOps";
inline constexpr const char* CurrentControlGroupNoTouchInterstitial =
    "CurrentControlGroup_NoTouchInterstitial";

/// "UnlockedSkin:" followed by the skin index in decimal.
std::string UnlockedSkin(int skin);
/// "UnlockPercentage:" followed by the skin index in decimal.
std::string UnlockPercentage(int skin);
/// "UnlockedEnvironment " followed by the environment's member name.
std::string UnlockedEnvironment(EnvironmentType type);
/// A decoration format text ("DecorIndex{0}" ...) with {0} replaced by the member name.
std::string DecorKey(const char* format, Decor decor);

}  // namespace StoredKeys
}  // namespace snoozle
