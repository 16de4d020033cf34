/*
 * Runs the skin side of the store: finding the canvas parts, opening and closing the store,
 * selecting, buying and unlocking skins, and dressing the characters. Bind comes first and fills
 * the references; StartSkins then repairs the saved skin and dresses the sleeper. Ownership and
 * the equipped index live in Progress, while the selected index is kept here and only says which
 * item is being looked at. A press goes through SelectSkin to a direct equip, a coin purchase or a
 * rewarded unlock, and each path ends by laying out the items again from the stored state.
 */
#include "economy/SkinStore.hpp"

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "core/ChildPath.hpp"
#include "core/Progress.hpp"
#include "core/SceneSystem.hpp"
#include "core/ports/LevelInterface.hpp"
#include "core/ports/SdkPort.hpp"
#include "economy/SkinStorePaths.hpp"
#include "economy/StoreManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {
namespace {
using P = SkinStorePaths;
// Below this level the level/garden button stays hidden: the garden opens from level 5 on.
constexpr int kLastLevelWithoutGarden = 4;

GameObject* objectAt(Transform& root, const char* path) {
    Transform* t = ChildPath::find(root, path);
    return t ? &t->gameObject() : nullptr;
}

Button* buttonOf(const Ref<GameObject>& object) {
    return object ? object->getComponent<Button>() : nullptr;
}

void show(Transform& root, const char* path, bool on) {
    if (Transform* t = ChildPath::find(root, path)) t->gameObject().setActive(on);
}

// An empty path leaves the picture already on the image, so a skin without that sprite does not
// blank it.
void setPicture(Transform& root, const char* path, const std::string& sprite) {
    Transform* t = ChildPath::find(root, path);
    Image* image = t ? t->gameObject().getComponent<Image>() : nullptr;
    if (image && !sprite.empty()) image->setSprite(sprite);
}

// Every clothing mesh bound to the character's skeleton binds again: a skin put on at run
// time deforms with the body. The binder belongs to the feedback layer and is called by name.
void rebindClothing(Scene& scene) {
    // Looked up by name at run time; when the type or its method is not registered, clothing is
    // simply not bound again.
    const TypeInfo* type = TypeRegistry::find("CoderTessaly");
    const MethodInfo* rebind = type ? type->findMethod("TargetSkinSetu") : nullptr;
    if (!rebind) return;
    scene.forEachObject([&](GameObject& object) {
        if (Component* c = object.getComponent(*type)) rebind->call(*c, MethodArg{});
    });
}
}  // namespace

int SkinStore::skinCount() const {
    return static_cast<int>(owner_.skinInformationsList.size());
}

bool SkinStore::isGarden() const {
    return SceneSystem::instance && SceneSystem::instance->sceneTypes == SceneTypes::Garden;
}

void SkinStore::setShown(const Ref<GameObject>& object, bool on) const {
    if (object) object->setActive(on);
}

// Looks up the parts of the canvas and attaches the button handlers. Parts that are not found stay
// null, which setShown and the other users of these references allow for.
void SkinStore::Bind(Transform& gameCanvas) {
    character_ = Ref<SnoozleCharacter>(owner_.scene().findFirst<SnoozleCharacter>());
    storeCanvas_ = Ref<GameObject>(objectAt(gameCanvas, P::kStoreCanvas));
    storeOpenButton_ = Ref<GameObject>(objectAt(gameCanvas, P::kStoreOpenButton));
    trophyButton_ = Ref<GameObject>(objectAt(gameCanvas, P::kLevelGardenButton));
    skipLevelButton_ = Ref<GameObject>(objectAt(gameCanvas, P::kSkipLevelButton));
    totalCoinObject_ = Ref<GameObject>(objectAt(gameCanvas, P::kCoinCounter));
    settingsParent_ = Ref<GameObject>(objectAt(gameCanvas, P::kSettingsParent));
    gardenPanel_ = Ref<GameObject>(objectAt(gameCanvas, P::kGardenPanel));
    startArea_ = Ref<GameObject>(objectAt(gameCanvas, P::kStartArea));
    if (Button* open = buttonOf(storeOpenButton_)) {
        open->onClick().removeAllListeners();
        // The handlers hold a reference to the manager and reach this store through it, so a press
        // after the manager is gone does nothing.
        const Ref<StoreManager> self(owner_);
        open->onClick().addListener([self] {
            if (self) self->skins.OpenStore();
        });
    }
    // Bound before the check for the store canvas, because the level end needs this button even in
    // a scene without a store.
    bindEquipButton(gameCanvas);
    if (!storeCanvas_) return;
    Transform& store = storeCanvas_->transform();
    buyButton_ = Ref<GameObject>(objectAt(store, P::kBuyButton));
    backToGameButton_ = Ref<GameObject>(objectAt(store, P::kBackToGameButton));
    rewardedUnlockButton_ = Ref<GameObject>(objectAt(store, P::kRewardedUnlockButton));
    Transform* price = ChildPath::find(store, P::kBuyPrice);
    buyPrice_ = Ref<Text>(price ? price->gameObject().getComponent<Text>() : nullptr);
    items_ = Ref<Transform>(ChildPath::find(store, P::kItems));
    // Hidden until a locked coin skin is selected; offerLocked brings it back.
    setShown(buyButton_, false);
    // Both buttons leave the store in the same way, so the close button still works while the back
    // button is hidden for a locked skin.
    for (const char* path : {P::kCloseButton, P::kBackToGameButton}) {
        GameObject* close = objectAt(store, path);
        Button* button = close ? close->getComponent<Button>() : nullptr;
        if (!button) continue;
        button->onClick().removeAllListeners();
        const Ref<StoreManager> self(owner_);
        button->onClick().addListener([self] {
            if (self) self->skins.CloseStore();
        });
    }
    // Has to come after items_ is set above, since it returns at once without it.
    bindItems();
}

// The skin pop-up's equip button: the skin the level end unlocked is put on, and the level
// end moves on.
void SkinStore::bindEquipButton(Transform& gameCanvas) {
    GameObject* equip = objectAt(gameCanvas, P::kEquipUnlockedSkinButton);
    Button* button = equip ? equip->getComponent<Button>() : nullptr;
    if (!button) return;
    button->onClick().removeAllListeners();
    const Ref<StoreManager> self(owner_);
    const Ref<GameObject> shown(*equip);
    button->onClick().addListener([self, shown] {
        if (!self) return;
        // Read at the press and not at binding, because the level end picks the skin later. If
        // that skin is not unlocked nothing is equipped, but the level end still moves on.
        const int k = Progress::current().skinToUnlock();
        if (self->skins.IsSkinUnlocked(k)) self->skins.EquipSkin(k);
        if (shown) shown->setActive(false);
        self->LoadNextLevel();
    });
}

void SkinStore::StartSkins() {
    // Skin 0 is unlocked at every start, so the fallback of EquippedSkin is a skin the player
    // owns.
    UnlockSkin(0);
    if (const int stored = Progress::current().equippedSkin(); stored != EquippedSkin())
        Log::problem("StoreManager: the saved skin " + std::to_string(stored) +
                     " is not in the catalogue of " + std::to_string(skinCount()) +
                     " skins; the sleeper wears skin 0");
    // Writes the checked index back: a saved 9 in a catalogue of 6 is stored as 0. Later code that
    // compares the raw stored value, such as the equipped mark, then agrees with what is worn.
    EquipSkin(EquippedSkin());
    if (settingsParent_) settings.SetSettingsButtons(owner_, &settingsParent_->transform());
    _selectedSkinIndex = EquippedSkin();
    // A level's own skin is worn as a costume by its index, and the player's equipped skin stays
    // stored for other levels.
    if (owner_.hasLevelSpecificSkin)
        WearSkin(owner_.levelSpecificSkinIndex, true);
    else
        WearSkin(EquippedSkin(), false);
    OpenCloseTrophyButton(isGarden() || Progress::current().level() > kLastLevelWithoutGarden);
    SettingsTab::ApplySound();
}

bool SkinStore::IsSkinUnlocked(int skinIndex) const {
    return Progress::current().skinUnlocked(skinIndex);
}

// Also lays the items out again, which does nothing until Bind has found the store canvas.
void SkinStore::UnlockSkin(int skinIndex) {
    Progress::current().setSkinUnlocked(skinIndex, true);
    SetSkinButtons();
}

int SkinStore::EquippedSkin() const {
    const int k = Progress::current().equippedSkin();
    // With 6 skins, 0 to 5 pass while 6 and -1 become 0. An empty catalogue gives nothing to check
    // against, so any index from 0 up is kept.
    return k >= 0 && (k < skinCount() || skinCount() == 0) ? k : 0;
}

// Stores the index as it is given; keeping it inside the catalogue is up to the caller.
void SkinStore::EquipSkin(int skinIndex) {
    Progress::current().setEquippedSkin(skinIndex);
    // In a level with its own skin the choice is saved but not put on. StartSkins wears it in the
    // next scene that has no such skin.
    if (!owner_.hasLevelSpecificSkin) WearSkin(skinIndex, false);
}

// Shows child k of a skin container and hides the others: exactly one skin is worn.
void SkinStore::showOnly(Transform* container, int k) const {
    if (!container) return;
    // An index that matches no child, such as -1, hides them all; the callers use this to clear a
    // container.
    for (int i = 0; i < container->childCount(); ++i)
        container->child(i).gameObject().setActive(i == k);
}

void SkinStore::WearSkin(int skinIndex, bool isExtraSkin) {
    rebindClothing(owner_.scene());
    // Where the main character is not one of the family, its model is left alone and only the
    // extra family members below are dressed.
    if (!owner_.isNonFamilyCharacter && character_) {
        Transform& root = character_->transform();
        // Empties the regular skins first, because the costume case below shows none of them
        // again.
        ClearAllSkins();
        // A costume replaces the regular skins; a regular skin hides every costume.
        showOnly(ChildPath::find(root, P::kCostumes), isExtraSkin ? skinIndex : -1);
        if (!isExtraSkin) showOnly(ChildPath::find(root, P::kRegularSkins), skinIndex);
    }
    for (const Ref<GameObject>& member : owner_.extraFamilyCharacters)
        if (member) showOnly(ChildPath::find(member->transform(), P::kRegularSkins), skinIndex);
}

// Hides the regular skins of the sleeper and the extra family members. Costumes are not touched;
// WearSkin handles those itself.
void SkinStore::ClearAllSkins() {
    if (character_) showOnly(ChildPath::find(character_->transform(), P::kRegularSkins), -1);
    for (const Ref<GameObject>& member : owner_.extraFamilyCharacters)
        if (member) showOnly(ChildPath::find(member->transform(), P::kRegularSkins), -1);
}

void SkinStore::OpenStore() {
    // Opened again while open, it only lays the items out: what it took stays taken once.
    if (storeOpen) {
        SetSkinButtons();
        return;
    }
    if (PlayerController* pc = owner_.scene().findFirst<PlayerController>()) {
        // Saved before it is cleared. The early return above matters here: a second opening would
        // save the cleared value, and closing would then leave the player unable to hold.
        couldHold_ = pc->canHold;
        pc->canHold = false;
    }
    // The tap-to-start area comes later in the canvas than the store: left up, its words would
    // show over the store and it would take every press meant for the store's buttons.
    startAreaShown_ = startArea_ && startArea_->activeSelf();
    // Must follow the reading of activeSelf, or the saved state would always be hidden.
    setShown(startArea_, false);
    OpenCloseStoreButton(false);
    setShown(storeCanvas_, true);
    // Stops scaled game time behind the store. CloseStore sets it to 1 again, whatever the scale
    // was before.
    Time::setTimeScale(0);
    OpenCloseTrophyButton(false);
    setShown(skipLevelButton_, false);
    // The coin counter is needed for the prices; outside the garden CloseStore hides it again.
    OpenCloseTotalCoinObject(true);
    setShown(backToGameButton_, true);
    SetSkinButtons();
    CloseOpenObjectsToClose(false);
    OpenCloseSettingsTab(false);
    owner_.SetRewardedButtons();
    owner_.SetRewardedButtonAvailability();
    storeOpen = true;
    if (isGarden())
        setShown(gardenPanel_, false);
    else
        SdkPort::get().CrossPromo(false);
}

// Reverses OpenStore. What comes back depends on the scene and on how far the level has run, so a
// store opened in the middle of a level does not bring back the buttons shown before its start.
void SkinStore::CloseStore() {
    // The player gets back the hold the store took, and no more: a store closed before the
    // tap to start does not let the finger grab early.
    if (PlayerController* pc = owner_.scene().findFirst<PlayerController>())
        pc->canHold = storeOpen ? couldHold_ : true;
    // This and the hold above read storeOpen, so the flag may be cleared only after them.
    if (storeOpen && startAreaShown_) setShown(startArea_, true);
    OpenCloseStoreButton(true);
    const bool started = LevelInterface::get().GameStarted();
    if (isGarden()) {
        OpenCloseTrophyButton(true);
    } else {
        OpenCloseTotalCoinObject(false);
        // From level 5 on the button returns only before the level has started; in a running level
        // it stays hidden.
        if (Progress::current().level() > kLastLevelWithoutGarden && !started)
            OpenCloseTrophyButton(true);
    }
    // Skipping makes sense only while a level is running, so the button does not return before the
    // start or after the end.
    if (started && !LevelInterface::get().LevelFinished()) setShown(skipLevelButton_, true);
    Time::setTimeScale(1);
    setShown(storeCanvas_, false);
    // Shows every object of the list, including one that was already hidden when the store opened.
    CloseOpenObjectsToClose(true);
    OpenCloseSettingsTab(true);
    storeOpen = false;
    if (isGarden())
        setShown(gardenPanel_, true);
    else
        SdkPort::get().CrossPromo(true);
}

void SkinStore::bindItems() {
    if (!items_) return;
    const Ref<StoreManager> self(owner_);
    // Item i stands for skin i of the catalogue, so the loop ends at the shorter of the two. With
    // 9 items and 6 skins, the last 3 get no handler.
    for (int i = 0; i < items_->childCount() && i < skinCount(); ++i) {
        Transform* t = ChildPath::find(items_->child(i), P::kItemButton);
        Button* button = t ? t->gameObject().getComponent<Button>() : nullptr;
        if (!button) continue;
        button->onClick().removeAllListeners();
        button->onClick().addListener([self, i] {
            if (self) self->skins.SelectSkin(i);
        });
    }
}

// Draws the large preview of the selected skin: the family picture once it is unlocked, otherwise
// the background picture with the lock. An index outside the catalogue leaves the preview as it
// was.
void SkinStore::layOutPreview() const {
    if (!storeCanvas_ || _selectedSkinIndex < 0 || _selectedSkinIndex >= skinCount()) return;
    Transform& store = storeCanvas_->transform();
    const SkinInformation& skin = owner_.skinInformationsList[_selectedSkinIndex];
    const bool unlocked = IsSkinUnlocked(_selectedSkinIndex);
    setPicture(store, P::kPreviewImage, skin.skinFamilySprite);
    setPicture(store, P::kPreviewBackground, skin.skinBackgroundSprite);
    show(store, P::kPreviewImage, unlocked);
    show(store, P::kPreviewBackground, !unlocked);
    show(store, P::kPreviewLock, !unlocked);
}

void SkinStore::layOutItem(Transform& item, int i) const {
    const SkinInformation& skin = owner_.skinInformationsList[i];
    const bool unlocked = IsSkinUnlocked(i);
    const bool equipped = Progress::current().equippedSkin() == i;
    item.gameObject().setActive(true);
    show(item, P::kItemLockedFrame, !unlocked);
    show(item, P::kItemLockedPicture, !unlocked);
    show(item, P::kItemUnlockedFrame, unlocked);
    show(item, P::kItemUnlockedPicture, unlocked);
    setPicture(item, P::kItemLockedPicture, skin.skinCharacterSprite);
    setPicture(item, P::kItemUnlockedPicture, skin.skinCharacterSprite);
    show(item, P::kItemEquippedMark, equipped);
    // Selection and equipment are separate marks: a locked skin being looked at carries this one
    // while another skin keeps the equipped mark.
    show(item, P::kItemSelectionMark, i == _selectedSkinIndex);
    if (Transform* t = ChildPath::find(item, P::kItemPriceText))
        if (Text* price = t->gameObject().getComponent<Text>())
            price->setText(std::to_string(skin.skinPrice));
    // At most one of the two tags shows: the price on a locked coin skin, the video tag on a
    // locked rewarded one. An unlocked skin shows neither.
    show(item, P::kItemPriceTag, !unlocked && !skin.openWithRewarded);
    show(item, P::kItemRewardedTag, skin.openWithRewarded && !unlocked && !equipped);
}

// Redraws the preview and the items from the stored state. It is called after each change of
// selection, ownership or equipment, as nothing else updates these marks.
void SkinStore::SetSkinButtons() {
    if (!storeCanvas_) return;
    layOutPreview();
    if (!items_) return;
    for (int i = 0; i < items_->childCount() && i < skinCount(); ++i)
        layOutItem(items_->child(i), i);
}

// A press on a store item. An unlocked skin is put on at once; a locked one is only previewed and
// offered, and the equipped skin stays as it is.
void SkinStore::SelectSkin(int k) {
    if (k < 0 || k >= skinCount()) return;
    _selectedSkinIndex = k;
    if (IsSkinUnlocked(k)) {
        // Pressing the skin already equipped skips the store and the dressing, which would bind
        // the clothing of the whole scene again.
        if (Progress::current().equippedSkin() != k) EquipSkin(k);
        setShown(buyButton_, false);
        setShown(rewardedUnlockButton_, false);
        setShown(backToGameButton_, true);
    } else {
        offerLocked(k);
    }
    // Comes after the equip, so that the equipped mark is drawn from the new stored index.
    SetSkinButtons();
}

// A locked skin: the rewarded unlock for a rewarded skin, the buy button for a coin skin,
// which can be pressed only when the wallet covers the price.
void SkinStore::offerLocked(int k) {
    const SkinInformation& skin = owner_.skinInformationsList[k];
    // A locked skin puts its unlock or buy button in place of the way back; selecting an unlocked
    // skin or gaining this one reverses that.
    setShown(backToGameButton_, false);
    if (skin.openWithRewarded) {
        setShown(buyButton_, false);
        setShown(rewardedUnlockButton_, true);
        // The reward arrives later through ShopSkinReward, which takes no index, so the wanted
        // skin is left in Progress for it.
        Progress::current().setShopSkinToUnlock(k);
        return;
    }
    setShown(rewardedUnlockButton_, false);
    setShown(buyButton_, true);
    if (buyPrice_) buyPrice_->setText(std::to_string(skin.skinPrice));
    Button* buy = buttonOf(buyButton_);
    if (!buy) return;
    // Handlers carry the skin they were made for. Without this, looking at two affordable skins in
    // turn would leave both handlers on the button, and one press would try to buy both.
    buy->onClick().removeAllListeners();
    // Having exactly the price is enough: 150 coins buy a skin of 150, 149 do not.
    const bool affordable = owner_.TotalCoin() >= skin.skinPrice;
    buy->setInteractable(affordable);
    if (!affordable) return;
    const Ref<StoreManager> self(owner_);
    buy->onClick().addListener([self, k] {
        if (self) self->skins.PurchaseSkin(k);
    });
}

void SkinStore::PurchaseSkin(int k) {
    // The check for an unlocked skin keeps a second press from paying for it twice.
    if (k < 0 || k >= skinCount() || IsSkinUnlocked(k)) return;
    const int price = owner_.skinInformationsList[k].skinPrice;
    // The buy button is pressable only with the coins, but a purchase never leaves a debt.
    if (owner_.TotalCoin() < price) return;
    owner_.SpendCoin(price);
    _selectedSkinIndex = k;
    setShown(buyButton_, false);
    setShown(backToGameButton_, true);
    UnlockSkin(k);
    EquipSkin(k);
    // UnlockSkin has already laid the items out, but before the equip. This second pass moves the
    // equipped mark to the new skin.
    SetSkinButtons();
}

// Gives the skin that offerLocked noted, without touching the coins. An index outside the
// catalogue is ignored.
void SkinStore::ShopSkinReward() {
    const int k = Progress::current().shopSkinToUnlock();
    if (k < 0 || k >= skinCount()) return;
    // Selects the rewarded skin again, so the preview shows what was won even if the selection has
    // changed since the offer.
    _selectedSkinIndex = k;
    UnlockSkin(k);
    EquipSkin(k);
    setShown(rewardedUnlockButton_, false);
    setShown(backToGameButton_, true);
    SetSkinButtons();
}

void SkinStore::CloseOpenObjectsToClose(bool open) {
    for (const Ref<GameObject>& object : owner_.objectsToClose)
        setShown(object, open);
}

void SkinStore::OpenCloseStoreButton(bool open) {
    setShown(storeOpenButton_, open);
    // Follows the button that opens the store, so it is false while the store is up. The flag that
    // says the store itself is open is storeOpen.
    isStoreOpen = open;
}

void SkinStore::OpenCloseTrophyButton(bool open) {
    setShown(trophyButton_, open);
}

void SkinStore::OpenCloseTotalCoinObject(bool open) {
    setShown(totalCoinObject_, open);
}

void SkinStore::OpenCloseSettingsTab(bool open) {
    setShown(settingsParent_, open);
}

}  // namespace snoozle
