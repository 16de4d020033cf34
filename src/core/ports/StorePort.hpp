#pragma once
#include <string_view>

#include "core/ports/Port.hpp"

namespace snoozle {

/// The store and its end-of-level pay-out (StoreManager). The null service posts
/// "StoreManager.<operation>" and pays nothing; the one operation that goes on is
/// EndLevelCoinActions, which moves on to the next level the way the store does after its
/// pay-out, so a won level can be left. The store claims the slot once it exists
/// (docs/seams.md).
class StorePort {
  public:
    virtual ~StorePort() = default;
    /// The service in charge, or the null one.
    static StorePort& get() { return Port<StorePort>::get(); }

    /// StoreManager.CloseOpenObjectsToClose(false).
    virtual void CloseOpenObjectsToClose();
    /// StoreManager.UnlockEnvironment(environment).
    virtual void UnlockEnvironment(std::string_view environment);
    /// StoreManager.OpenCloseStoreButton(open).
    virtual void OpenCloseStoreButton(bool open);
    /// StoreManager.OpenCloseSettingsTab(open).
    virtual void OpenCloseSettingsTab(bool open);
    /// StoreManager.OpenCloseNoThanksCoinButton(open).
    virtual void OpenCloseNoThanksCoinButton(bool open);
    /// StoreManager.StartEndLevelMultiplierGame: the multiplier arrow game of the win screen.
    virtual void StartEndLevelMultiplierGame();
    /// StoreManager.multiplyCoinButton and increaseUnlockPercentageButton made interactable.
    virtual void SetRewardedEndButtonsInteractable(bool on);
    /// StoreManager.EndLevelCoinActions(constant): pays nothing, then LoadNextLevel.
    virtual void EndLevelCoinActions(int constant);
    /// StoreManager.LoadNextLevel: the level reported completed, the end-of-level interstitial
    /// unless the early one is in use, then the level interface's ToNextLevel.
    virtual void LoadNextLevel();
    /// StoreManager garden layout: the decoration buttons and the decoration routine.
    virtual void StartDecorationUI();
    /// The reward dispatch: the advertising layer reports a rewarded video that paid out under
    /// placement, and the store grants by that name (a name it does not know grants nothing).
    virtual void RewardPlacement(std::string_view placement);
    /// StoreManager.WearSkin(skinIndex, isExtraSkin): the sleeper puts on a regular skin or,
    /// with isExtraSkin, a costume (the wear interaction's change of clothes).
    virtual void WearSkin(int skinIndex, bool isExtraSkin);
};

}  // namespace snoozle
