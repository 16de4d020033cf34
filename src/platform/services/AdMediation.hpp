#pragma once
#include <string>

#include "platform/core/Event.hpp"
#include "platform/services/ServiceBackend.hpp"

namespace snoozle {

/// Where the banner sits.
enum class BannerPosition { Bottom, Top };

/// The ad mediation as the game sees it: interstitials (load, ready, show), rewarded videos
/// shown under a placement name, a banner, and their events. Every event reaches the game on
/// the main thread between frames, never inside the call that caused it.
class AdMediation : public ServiceBackend {
  public:
    /// An interstitial finished loading and can be shown.
    Event<> interstitialLoaded;
    /// An interstitial could not load (reason).
    Event<std::string> interstitialLoadFailed;
    /// An interstitial is on screen.
    Event<> interstitialDisplayed;
    /// A show was asked for but nothing came on screen (reason).
    Event<std::string> interstitialDisplayFailed;
    /// The player clicked the interstitial.
    Event<> interstitialClicked;
    /// The interstitial was closed.
    Event<> interstitialHidden;

    /// A rewarded video is on screen (placement).
    Event<std::string> rewardedDisplayed;
    /// The player earned the reward (the placement the video was shown under).
    Event<std::string> rewardReceived;
    /// The rewarded video was closed (placement).
    Event<std::string> rewardedHidden;
    /// A rewarded video could not be shown (placement, reason).
    Event<std::string, std::string> rewardedDisplayFailed;
    /// Whether a rewarded video can be shown changed (the new availability).
    Event<bool> rewardedAvailabilityChanged;

    /// The banner loaded (and shows unless hidden).
    Event<> bannerLoaded;
    /// The banner could not load (reason).
    Event<std::string> bannerLoadFailed;

    /// Starts loading an interstitial.
    virtual void loadInterstitial() = 0;
    /// Whether an interstitial is loaded and not yet shown.
    virtual bool interstitialReady() const = 0;
    /// Shows the loaded interstitial (with none loaded: display failed).
    virtual void showInterstitial() = 0;
    /// Whether a rewarded video can be shown now.
    virtual bool rewardedAvailable() const = 0;
    /// Shows a rewarded video under a placement name.
    virtual void showRewarded(const std::string& placement) = 0;
    /// Loads an adaptive-size banner at the given edge; it shows once loaded unless hidden.
    virtual void loadBanner(BannerPosition position) = 0;
    /// Shows the banner (when loaded).
    virtual void showBanner() = 0;
    /// Hides the banner.
    virtual void hideBanner() = 0;
    /// Whether a banner is on screen.
    virtual bool bannerShown() const = 0;
    /// Whether the mediation follows the network state (reloads when it comes back).
    virtual void trackNetworkState(bool on) = 0;
};

}  // namespace snoozle
