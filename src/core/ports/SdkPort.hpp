#pragma once
#include <string_view>

#include "core/ports/Port.hpp"

namespace snoozle {

/// The advertising and analytics manager (SDKManager) as the game sees it: its fields and its
/// operations. The null service keeps the fields at "nothing there" (no interstitial loaded, no
/// rewarded video), posts "SDKManager.<operation>" and shows, pays or reports nothing; the
/// manager claims the slot once it exists (docs/seams.md).
class SdkPort {
  public:
    virtual ~SdkPort() = default;
    /// The service in charge, or the null one.
    static SdkPort& get() { return Port<SdkPort>::get(); }

    bool isInterstitialAvailable = false;
    bool inGameplayState = false;
    double gamePlayStarTime = 0;
    bool hasCinematicFinished = false;
    /// What CanShowInterstitialByTimerAndMinLevelCount answers: the pacing rules allow one now.
    bool interstitialPacingAllows = false;
    /// A store build without rewarded offers: only the level-end continue button is bound.
    bool isAppStoreBuild = false;

    /// Puts every field back to "nothing there".
    void resetFields();

    /// SDKManager.SDKLevelStarted: reports the level start to analytics.
    virtual void SDKLevelStarted();
    /// SDKManager.SDKLevelCompleted: reports the won level to analytics.
    virtual void SDKLevelCompleted();
    /// SDKManager.IsRewardedVideoAvailable: false, no video exists.
    virtual bool IsRewardedVideoAvailable();
    /// SDKManager.ShowRewardedVideo(placement): shows nothing, rewards nothing.
    virtual void ShowRewardedVideo(std::string_view placement);
    /// SDKManager.LoadInterstitial.
    virtual void LoadInterstitial();
    /// SDKManager.SDKShowInterstitial: answers whether one was shown (never).
    virtual bool SDKShowInterstitial();
    /// SDKManager.CanShowInterstitialByTimerAndMinLevelCount (the pacing field).
    virtual bool CanShowInterstitialByTimerAndMinLevelCount();
    /// SDKManager.SetMidLevelTriggerPosition.
    virtual void SetMidLevelTriggerPosition();
    /// SDKManager.SDKinAppReview: the in-app review request.
    virtual void SDKinAppReview();
    /// SDKManager.pubkitCrossPromo shown or hidden: the publisher's cross-promotion widget.
    virtual void CrossPromo(bool show);
    /// SDKManager.ShowPrivacyPolicy: the publisher's privacy page (the settings button).
    virtual void ShowPrivacyPolicy();
    /// SDKManager.CoinIncreaseMultiplier: the win screen's rewarded coin multiplier label (2).
    virtual int CoinIncreaseMultiplier();
    /// SDKManager.FreeCoinStoreAmount: the coins of the store's free-coin video (100).
    virtual int FreeCoinStoreAmount();
};

}  // namespace snoozle
