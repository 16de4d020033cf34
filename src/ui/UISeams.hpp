#pragma once
#include <string_view>

namespace snoozle {

/// The values the level interface reads from, and writes to, managers that are not part of
/// the game yet: the advertising manager (SDKManager), the A/B manager (ABTestManager) and the
/// onboarding (Tutorial). They start at "nothing there": no interstitial loaded, no rewarded
/// video, no early-interstitial test.
struct UISeamState {
    // SDKManager fields.
    bool isInterstitialAvailable = false;
    bool inGameplayState = false;
    double gamePlayStarTime = 0;
    bool hasCinematicFinished = false;
    /// SDKManager.CanShowInterstitialByTimerAndMinLevelCount: the pacing rules allow one now.
    bool interstitialPacingAllows = false;
    // ABTestManager field.
    bool showInterstitialBeforeWinScreen = false;
    // Tutorial field.
    bool onBoardingHandOpen = false;
};

/// Where the level interface calls into the store, the advertising manager, the A/B manager,
/// the onboarding and the progress indicators before those exist. Each operation names the class
/// and operation it stands for and posts that name to the event trace, so scripts can see it
/// reached; none of them pays, shows an ad or answers "a video is ready". The one operation
/// that goes on is EndLevelCoinActions: it pays nothing but moves on to the next level the way
/// the store does after its pay-out (StoreManager.LoadNextLevel, then UIManager.ToNextLevel), so
/// a won level can be left. Listed in docs/ui.md.
class UISeams {
  public:
    /// The stand-in manager fields (read and written by the level interface).
    static UISeamState& state();
    /// Puts every stand-in field back to "nothing there".
    static void reset();

    /// SDKManager.IsRewardedVideoAvailable: always false, no video exists.
    static bool IsRewardedVideoAvailable();
    /// SDKManager.ShowRewardedVideo(placement): shows nothing, rewards nothing.
    static void ShowRewardedVideo(std::string_view placement);
    /// SDKManager.LoadInterstitial.
    static void LoadInterstitial();
    /// SDKManager.SDKShowInterstitial: shows nothing; answers whether one was shown (never).
    static bool SDKShowInterstitial();
    /// SDKManager.CanShowInterstitialByTimerAndMinLevelCount (the stand-in pacing value).
    static bool CanShowInterstitialByTimerAndMinLevelCount();
    /// SDKManager.SetMidLevelTriggerPosition.
    static void SetMidLevelTriggerPosition();
    /// SDKManager.SDKinAppReview: the in-app review request.
    static void SDKinAppReview();
    /// SDKManager.pubkitCrossPromo shown or hidden: the publisher's cross-promotion widget.
    static void CrossPromo(bool show);

    /// StoreManager.UnlockEnvironment(environment).
    static void UnlockEnvironment(std::string_view environment);
    /// StoreManager.OpenCloseStoreButton(open).
    static void OpenCloseStoreButton(bool open);
    /// StoreManager.OpenCloseSettingsTab(open).
    static void OpenCloseSettingsTab(bool open);
    /// StoreManager.OpenCloseNoThanksCoinButton(open).
    static void OpenCloseNoThanksCoinButton(bool open);
    /// StoreManager.StartEndLevelMultiplierGame: the multiplier arrow game of the win screen.
    static void StartEndLevelMultiplierGame();
    /// StoreManager.multiplyCoinButton and increaseUnlockPercentageButton made interactable.
    static void SetRewardedEndButtonsInteractable(bool on);
    /// StoreManager.EndLevelCoinActions(constant): pays nothing, then LoadNextLevel.
    static void EndLevelCoinActions(int constant);
    /// StoreManager.LoadNextLevel: UIManager.ToNextLevel of the scene's interface.
    static void LoadNextLevel();
    /// StoreManager garden layout: the decoration buttons and the decoration routine.
    static void StartDecorationUI();

    /// UIManager progress indicators: the hand-circle hint of the sword level.
    static void HandCircleAnim();
    /// UIManager progress indicators: the pulse of the green spheres.
    static void GreenSpheresScale();
    /// UIManager progress indicators: the progress and fill bars, each frame.
    static void ProgressBarsUpdate();
};

}  // namespace snoozle
