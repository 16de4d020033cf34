#pragma once
#include <string>

#include "economy/SettingsTab.hpp"
#include "platform/core/Ref.hpp"

namespace snoozle {

class Button;
class GameObject;
class SnoozleCharacter;
class StoreManager;
class Text;
class Transform;

/// The skin side of the store, held by StoreManager: which skins are unlocked and worn, how a
/// skin is put on the sleeper and on its family, the store screen (items, selection, purchase,
/// rewarded unlock), what the store hides while it is open, and the settings drop-down. The
/// designer's data (the catalogue, the family, a level's costume, objectsToClose) are the
/// StoreManager's scene fields. Rules and canvas paths: docs/store.md.
class SkinStore {
  public:
    explicit SkinStore(StoreManager& owner) : owner_(owner) {}

    /// Finds the character and binds the store canvas, the store, level/garden and skip
    /// buttons, the counter, the garden panel and the settings below the game canvas; binds
    /// the close and back-to-game buttons to CloseStore and the store button to OpenStore.
    void Bind(Transform& gameCanvas);
    /// The skin and settings part of the scene start: skin 0 unlocked, the worn skin (or the
    /// level's costume) put on, the level/garden button by level, sound as stored.
    void StartSkins();

    /// Whether a skin is unlocked ("UnlockedSkin:<n>").
    bool IsSkinUnlocked(int skinIndex) const;
    /// Stores the skin as unlocked and refreshes the store items.
    void UnlockSkin(int skinIndex);
    /// The skin index stored as worn; a stored index outside the catalogue (a damaged save,
    /// reported once at the scene start) reads as 0.
    int EquippedSkin() const;
    /// Stores the skin as worn; the sleeper puts it on unless the level forces a costume.
    void EquipSkin(int skinIndex);
    /// Puts a skin on the sleeper (a costume when isExtraSkin) and a regular skin on each
    /// family character; a non-family sleeper keeps its own.
    void WearSkin(int skinIndex, bool isExtraSkin);
    /// Hides every regular skin of the sleeper and of the family.
    void ClearAllSkins();

    /// Opens the store screen: time stops, the player may not hold, the HUD steps aside.
    void OpenStore();
    /// Closes the store screen and gives back what OpenStore took.
    void CloseStore();
    /// Lays the store items and the preview out for the current selection and wallet.
    void SetSkinButtons();
    /// A tap on store item k: equips an unlocked skin, offers a locked one.
    void SelectSkin(int k);
    /// Buys skin k with coins, unlocks and equips it.
    void PurchaseSkin(int k);
    /// The "Shop_Skin" reward: unlocks and equips the rewarded skin selected in the store.
    void ShopSkinReward();

    /// Shows or hides objectsToClose (hidden while the store is open and at a level's end).
    void CloseOpenObjectsToClose(bool open);
    /// Shows or hides the store button (and records it in isStoreOpen).
    void OpenCloseStoreButton(bool open);
    /// Shows or hides the level/garden button.
    void OpenCloseTrophyButton(bool open);
    /// Shows or hides the coin and hammer counter.
    void OpenCloseTotalCoinObject(bool open);
    /// Shows or hides the settings drop-down.
    void OpenCloseSettingsTab(bool open);

    int _selectedSkinIndex = 0;  ///< the item selected in the store
    bool isStoreOpen = false;    ///< the store button is shown
    bool storeOpen = false;      ///< the store screen is open
    SettingsTab settings;

  private:
    int skinCount() const;
    bool isGarden() const;
    void setShown(const Ref<GameObject>& object, bool on) const;
    void layOutItem(Transform& item, int i) const;
    void layOutPreview() const;
    void bindItems();
    void bindEquipButton(Transform& gameCanvas);
    void offerLocked(int k);
    void showOnly(Transform* container, int k) const;

    StoreManager& owner_;
    Ref<SnoozleCharacter> character_;
    Ref<GameObject> storeCanvas_, storeOpenButton_, trophyButton_, skipLevelButton_;
    Ref<GameObject> totalCoinObject_, settingsParent_, gardenPanel_;
    Ref<GameObject> buyButton_, backToGameButton_, rewardedUnlockButton_;
    Ref<Text> buyPrice_;
    Ref<Transform> items_;
    bool couldHold_ = false;  ///< whether the player could hold when the store opened
    Ref<GameObject> startArea_;
    bool startAreaShown_ = false;  ///< whether the tap-to-start area showed when the store opened
};

}  // namespace snoozle
