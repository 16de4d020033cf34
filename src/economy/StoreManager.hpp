#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameTypes.hpp"
#include "core/ports/StorePort.hpp"
#include "economy/ArrowGame.hpp"
#include "economy/CoinPayout.hpp"
#include "economy/SkinInformation.hpp"
#include "economy/SkinStore.hpp"
#include "economy/SkinUnlockProgress.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/ManagerSingleton.hpp"
#include "platform/core/Subscriptions.hpp"

namespace snoozle {

class Button;
class GameObject;
class HammerLayout;
class Text;
class Transform;

/// The player's coins and hammers, every rewarded button of the game and the reward granted
/// for each placement, and the level-end reward sequence: the arrow game, the pay-out, the skin
/// unlock progress and the move to the next level. Lives on the store system object and
/// claims the store port; the steps of the sequence are collaborators of their own files.
class StoreManager : public Component, public ManagerSingleton<StoreManager>, public StorePort {
    SNOOZLE_COMPONENT(StoreManager, Component)
  public:
    /// The level-end coins before the multiplier.
    int coinIncreaseAmount = 100;
    /// Points a plain level end adds to the skin in progress (kept with the component).
    int unlockPercentageIncreaseAmount = 20;
    Ref<HammerLayout> hammerLayout;
    /// Hammers this level pays at its end.
    int hammerToEarn = 0;
    /// The store's skins; index 0 is the default skin, 1.. can be unlocked.
    std::vector<SkinInformation> skinInformationsList;
    /// Hidden when the skin pop-up opens.
    std::vector<Ref<GameObject>> objectsToCloseAtNewSkinPopUp;
    /// Other characters of the level that wear the sleeper's skin.
    std::vector<Ref<GameObject>> extraFamilyCharacters;
    /// The level forces a costume: levelSpecificSkinIndex of the costumes.
    bool hasLevelSpecificSkin = false;
    int levelSpecificSkinIndex = 0;
    /// The level's character takes no skins (only the family changes).
    bool isNonFamilyCharacter = false;
    /// Hidden while the store is open and at a level's end.
    std::vector<Ref<GameObject>> objectsToClose;

    /// Scene fields and the operations scene data may call by name.
    static void describe(TypeBuilder<StoreManager>& b);
    /// Claims the instance and the store port, and subscribes to the lose event.
    void onCreate() override;
    /// Subscribes again after a disable.
    void onEnable() override;
    /// Removes the event handler (the event slots outlive the scene).
    void onDisable() override;
    void onStart() override;
    /// The debug keys: U starts and L stops the arrow game, G pays the plain reward.
    void onFrame() override;
    /// OnLose: the lose screen's skip button can be pressed only while a video is ready.
    void OnLoseScreen();

    // Wallet.
    /// The stored coin balance.
    int TotalCoin() const;
    /// Stores the coin balance and writes it to the counter.
    void SetTotalCoin(int coinAmount);
    /// Adds coins.
    void EarnCoin(int amount);
    /// Takes coins (the caller checks the balance first).
    void SpendCoin(int price);
    /// The stored hammer balance.
    int TotalHammer() const;
    /// Stores the hammer balance and writes it to the counter.
    void SetTotalHammer(int hammerAmount);
    /// Adds hammers.
    void EarnHammer(int amount);
    /// Takes hammers (the caller checks the balance first).
    void SpendHammer(int price);
    /// The stored keys of the balances.
    static std::string TotalCoinString();
    static std::string TotalHammerString();
    /// hammerToEarn for the active scene, from the hammer layout (5 when it has no entry).
    void SetHammerToEarn();

    // Rewarded buttons and the reward table.
    /// Binds every button of the game canvas to its one handler.
    void SetRewardedButtons();
    /// Every rewarded button becomes pressable exactly when a video is available.
    void SetRewardedButtonAvailability();
    /// Grants the reward of a paid video by its placement (unknown names grant nothing).
    void RewardPlacement(std::string_view placement) override;
    /// The rewarded multiplier: hides the multiply and no-thanks buttons, pays × constant.
    void CoinMultiplierReward(int constant);
    /// Unlocks and equips the skin chosen in the store (ShopSkinToUnlock).
    void ShopSkinReward();
    /// The store's free coins: adds increaseAmount.
    void ShopMoneyReward(int increaseAmount);
    /// The skin pop-up's +constant points (isReward), or straight on to the next level.
    void SkinProgressionReward(int constant, bool isReward);
    /// Unlocks and equips the skin that reached 100 % (isReward), then the next level.
    void UnlockSkinReward(bool isReward);
    /// Three hammers.
    void FreeHammerRewarded();
    /// The skipped level: on to the next one.
    void SkipLevelReward();
    /// Unlocks the skin and wears it.
    void UnlockAndEquipSkin(int skin);

    // Level end.
    /// The win screen shows its pay-out parts and the arrow game plays.
    void StartEndLevelMultiplierGame() override;
    /// Builds the arrow game, paused.
    void SetEndLevelMultiplierGame();
    /// Stops the arrow and stores its multiplier.
    void StopEndLevelMultiplierGame();
    /// The multiplier of an arrow position.
    static int ArrowMultiplierConstant(float arrowValue);
    /// The win screen's rewarded buttons can be pressed or not.
    void SetRewardedEndButtonsInteractable(bool on) override;
    /// Pays coinIncreaseAmount × constant coins and the level's hammers, with the animation,
    /// then the skin step (once a level).
    void EndLevelCoinActions(int constant) override;
    /// Opens the skin pop-up and adds nonRewardedConstant × 10 + rewardedIncreaseAmount points.
    void EndLevelUnlockedSkinActions(int nonRewardedConstant, int rewardedIncreaseAmount);
    /// The first skin (from 1) below 100 % and locked, or 0.
    int SkinToUnlockIndex() const;
    /// The stored unlock percentage of a skin.
    int SkinUnlockPercentage(int skinIndex) const;
    /// The percentage of SkinToUnlockIndex.
    int CurrentSkinToUnlockPercentage() const;
    /// Stores a skin's unlock percentage.
    void SetUnlockPercentage(int skinIndex, int totalAmount);
    /// Shows or hides the no-thanks coin button after 4 s.
    void OpenCloseNoThanksCoinButton(bool open) override;
    /// Shows or hides the skin pop-up's no-thanks button after 3 s.
    void OpenCloseNoThanksUnlockSkinLevelEndButton(bool open);
    /// Waits waitDuration (scaled) seconds, then LoadNextLevel.
    void WaitAndLoadNextLevel(float waitDuration);
    /// The won level is reported, the end-of-level interstitial asked for, the next level
    /// loaded (once a level).
    void LoadNextLevel() override;
    /// The HUD's level-end look: counter and store button shown, the level's pay written.
    void LevelEndPopUpActions();

    /// The game canvas of the scene's level interface, or nullptr.
    Transform* canvas() const;
    /// The button at a game-canvas path, or nullptr.
    Button* buttonAt(const char* path) const;
    /// The text at a game-canvas path, or nullptr.
    Text* textAt(const char* path) const;
    /// Runs fn after seconds of scaled time, unless this manager is gone by then.
    void after(float seconds, std::function<void()> fn);

    // Skins, store screen and settings (SkinStore).
    /// Opens the store screen.
    void OpenStore() { skins.OpenStore(); }
    /// Closes the store screen.
    void CloseStore() { skins.CloseStore(); }
    /// Stores the worn skin and puts it on (unless the level forces a costume).
    void EquipSkin(int skinIndex) { skins.EquipSkin(skinIndex); }
    void WearSkin(int skinIndex, bool isExtraSkin) override;
    void CloseOpenObjectsToClose() override;
    void OpenCloseStoreButton(bool open) override;
    void OpenCloseSettingsTab(bool open) override;

    ArrowGame arrowGame;
    CoinPayout coinPayout;
    SkinUnlockProgress skinUnlockProgress;
    SkinStore skins{*this};

  private:
    bool inLogoScene() const;
    void bindLevelEndButtons();
    void bindStoreButtons();
    void refreshCounter();
    void writeLabels();
    bool payoutStarted_ = false;
    bool nextLevelRequested_ = false;
    Subscriptions subscriptions_;
    void subscribe();

    // The garden part: the environment states, kept by its collaborator GardenEnvironments.
  public:
    /// Garden when "CurrentEnvironment" reads "Garden", else the beach.
    EnvironmentType CurrentEnvironment() const;
    /// Stores the environment shown.
    void SetCurrentEnvironment(EnvironmentType type);
    /// Stores the environment named "Garden" or "Beach" as unlocked; another name is logged.
    void UnlockEnvironment(std::string_view environment) override;
    /// Stores the environment as unlocked.
    void UnlockEnvironment(EnvironmentType type);
    /// Whether the environment is unlocked.
    bool IsEnvironmentUnlocked(EnvironmentType type) const;
    /// Hammers spent on this scene's decorations of the environment.
    int TotalSpentHammer(EnvironmentType type);
    /// Hammers spent over the environment's whole (40 garden, 24 beach), at most 1.
    float EnvironmentUnlockPercentage(EnvironmentType type);
    /// The garden's start: the garden is open whatever the save says.
    void StartDecorationUI() override;
};

}  // namespace snoozle
