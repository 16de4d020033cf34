#pragma once

namespace snoozle {

/// The child-index paths the skin store and the settings drop-down walk (docs/store.md): below
/// the game canvas, the store canvas, a store item, the settings group and a character.
struct SkinStorePaths {
    // Below the game canvas.
    static constexpr const char* kStoreCanvas = "3";
    static constexpr const char* kStoreOpenButton = "5/0";
    static constexpr const char* kSettingsParent = "5/1";
    static constexpr const char* kSkipLevelButton = "6/0";
    static constexpr const char* kLevelGardenButton = "6/1";
    static constexpr const char* kCoinCounter = "4";
    static constexpr const char* kGardenPanel = "8";
    static constexpr const char* kStartArea = "7";
    static constexpr const char* kEquipUnlockedSkinButton = "1/0/1/0/4";

    // Below the store canvas.
    static constexpr const char* kCloseButton = "2";
    static constexpr const char* kItems = "3/0/0/0";
    static constexpr const char* kRewardedFreeCoinButton = "4/0";
    static constexpr const char* kBuyButton = "4/1";
    static constexpr const char* kBuyPrice = "4/1/0";
    static constexpr const char* kBackToGameButton = "4/2";
    static constexpr const char* kRewardedUnlockButton = "4/3";
    static constexpr const char* kPreviewImage = "5/0/0";
    static constexpr const char* kPreviewBackground = "5/0/1";
    static constexpr const char* kPreviewLock = "5/0/2";

    // Below a store item.
    static constexpr const char* kItemLockedFrame = "0";
    static constexpr const char* kItemUnlockedFrame = "1";
    static constexpr const char* kItemEquippedMark = "2";
    static constexpr const char* kItemLockedPicture = "3";
    static constexpr const char* kItemUnlockedPicture = "4";
    static constexpr const char* kItemSelectionMark = "5";
    static constexpr const char* kItemButton = "6";
    static constexpr const char* kItemPriceTag = "6/0";
    static constexpr const char* kItemPriceText = "6/0/1";
    static constexpr const char* kItemRewardedTag = "6/1";

    // Below the settings group.
    static constexpr const char* kInsideTab = "0/0";
    static constexpr const char* kSoundButton = "0/0/0/0";
    static constexpr const char* kHapticButton = "0/0/0/1";
    static constexpr const char* kPrivacyButton = "0/0/0/2";
    static constexpr const char* kSettingsButton = "1";
    static constexpr const char* kSettingsArrows = "1/1";
    /// A switch's "on" and "off" icons, below its button.
    static constexpr const char* kSwitchOn = "0";
    static constexpr const char* kSwitchOff = "1";

    // Below a character's root: the skin containers.
    static constexpr const char* kRegularSkins = "0/0/1/0/0";
    static constexpr const char* kCostumes = "0/0/1/0/1";
};

}  // namespace snoozle
