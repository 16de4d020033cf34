#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdMediation.hpp"

namespace snoozle {

/// Which comes first when a rewarded video ends.
enum class RewardOrder { BeforeHidden, AfterHidden };

/// The ad mediation of the desktop build. An ad shows as a full-screen panel with a countdown
/// (unscaled time) whose close button enables at the end; a rewarded video earns its reward
/// when its countdown ends and pays it when closed. Fill, one failed show, event delays and
/// the reward order can be set, by code or by the automation commands.
class SimulatedAdMediation : public AdMediation {
  public:
    void loadInterstitial() override;
    bool interstitialReady() const override { return interstitialLoaded_; }
    void showInterstitial() override;
    bool rewardedAvailable() const override { return fill_; }
    void showRewarded(const std::string& placement) override;
    void loadBanner(BannerPosition position) override;
    void showBanner() override { bannerWanted_ = true; }
    void hideBanner() override { bannerWanted_ = false; }
    bool bannerShown() const override { return bannerLoaded_ && bannerWanted_; }
    void trackNetworkState(bool on) override;

    void advance(double seconds) override;
    const ServicePanel* panel() const override { return panel_ ? &*panel_ : nullptr; }
    bool pressClose() override;

    /// Whether loads fill (off: loads fail, rewarded videos are unavailable); a change raises
    /// rewardedAvailabilityChanged unless `announce` is false.
    void setFill(bool on, bool announce = true);
    /// Whether loads fill.
    bool fill() const { return fill_; }
    /// Makes the next show (interstitial or rewarded) fail to display.
    void failNextShow() { failNext_ = true; }
    /// Frames every event waits before it is delivered.
    void setDelayFrames(int frames) { delay_ = frames; }
    /// Whether a rewarded video pays before or after it reports hidden.
    void setRewardOrder(RewardOrder order) { order_ = order; }
    /// Countdown lengths of the two panels, in seconds.
    void setCountdowns(double interstitialSeconds, double rewardedSeconds);

    /// Closes the ad on screen now, countdown or not (a rewarded video closed early pays
    /// nothing). False when no ad is on screen.
    bool close();
    /// Ends the rewarded video on screen, paying under `placement`. False when none shows.
    bool reward(const std::string& placement);

    /// The calls the game made, in order ("load interstitial", "show rewarded Shop_Money" ...).
    const std::vector<std::string>& calls() const { return calls_; }

  protected:
    /// Runs after the displayed event was delivered (the scripted backend finishes here).
    virtual void onDisplayed() {}
    /// Whether this show must fail (consumes a one-shot failure).
    virtual bool showFails();
    /// Posts the end of the ad on screen: reward (when paid) and hidden, in the set order.
    void finish(bool paid, std::string placement);
    /// The frame delay of every event.
    int delay() const { return delay_; }

  private:
    void openPanel(ServicePanel panel, std::string label, std::function<void()> displayed);
    std::string showRefusal(bool needsLoadedInterstitial);

    bool fill_ = true;
    bool failNext_ = false;
    int delay_ = 0;
    RewardOrder order_ = RewardOrder::BeforeHidden;
    double interstitialSeconds_ = 3;
    double rewardedSeconds_ = 5;
    bool interstitialLoaded_ = false;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = true;
    bool earned_ = false;
    int showId_ = 0;
    std::optional<ServicePanel> panel_;
    std::vector<std::string> calls_;
};

}  // namespace snoozle
