/*
 * Imitates an ad network with one full-screen panel at a time, posting outcomes as delayed events
 * instead of raising them inside the call. A show first passes showRefusal(), then openPanel()
 * puts the panel up at once and posts the displayed event. advance() runs the countdown and marks
 * a rewarded video as earned. close() and reward() both go through finish(), which takes the panel
 * down and posts the hidden event and a reward that is due.
 */
#include "platform/services/SimulatedAdMediation.hpp"

namespace snoozle {

// The outcome is fixed by the fill setting at the time of the call, but interstitialReady()
// changes only when the event is delivered.
void SimulatedAdMediation::loadInterstitial() {
    calls_.push_back("load interstitial");
    if (fill_) {
        post(
            "interstitial loaded",
            [this] {
                // Set before the event is raised, so a handler that shows the ad straight away is
                // not refused.
                interstitialLoaded_ = true;
                interstitialLoaded.raise();
            },
            delay_);
    } else {
        post(
            "interstitial load failed",
            [this] {
                interstitialLoaded_ = false;
                interstitialLoadFailed.raise("no fill");
            },
            delay_);
    }
}

// Why a show cannot start now ("" when it can).
std::string SimulatedAdMediation::showRefusal(bool needsLoadedInterstitial) {
    if (panel_) return "another ad is on screen";
    if (needsLoadedInterstitial && !interstitialLoaded_) return "no interstitial is loaded";
    if (!needsLoadedInterstitial && !fill_) return "no rewarded video is available";
    // Asked last because showFails() uses up the one-shot failure: a show refused for an earlier
    // reason leaves it armed for the next one.
    if (showFails()) return "the ad failed to display";
    return "";
}

void SimulatedAdMediation::showInterstitial() {
    calls_.push_back("show interstitial");
    if (std::string reason = showRefusal(true); !reason.empty()) {
        post(
            "interstitial display failed",
            [this, reason] { interstitialDisplayFailed.raise(reason); }, delay_);
        return;
    }
    // One load is good for one show. A refused show returns above and keeps the loaded ad.
    interstitialLoaded_ = false;
    openPanel(
        ServicePanel(ServicePanel::Kind::Interstitial, "Interstitial ad", interstitialSeconds_),
        "interstitial displayed", [this] { interstitialDisplayed.raise(); });
}

void SimulatedAdMediation::showRewarded(const std::string& placement) {
    calls_.push_back("show rewarded " + placement);
    if (std::string reason = showRefusal(false); !reason.empty()) {
        post(
            "rewarded display failed",
            [this, placement, reason] { rewardedDisplayFailed.raise(placement, reason); }, delay_);
        return;
    }
    openPanel(ServicePanel(ServicePanel::Kind::Rewarded, "Rewarded video: " + placement,
                           rewardedSeconds_, placement),
              "rewarded displayed", [this, placement] { rewardedDisplayed.raise(placement); });
}

void SimulatedAdMediation::openPanel(ServicePanel panel, std::string label,
                                     std::function<void()> displayed) {
    panel_ = std::move(panel);
    // A rewarded panel whose close button is enabled from the start counts as earned without
    // waiting for advance().
    earned_ = panel_->kind() == ServicePanel::Kind::Rewarded && panel_->closeEnabled();
    // The number tells shows apart when events are late: if show 1 is closed and show 2 opens
    // before the first event arrives, that event carries 1 while showId_ is 2, so onDisplayed() is
    // skipped.
    const int id = ++showId_;
    post(
        std::move(label),
        [this, id, displayed] {
            displayed();
            // Only while this very show is still on screen (it may have been closed already).
            if (panel_ && showId_ == id) onDisplayed();
        },
        delay_);
}

// The reward is paid under the given placement, while the hidden event names the one the panel was
// opened with; reward() can make them differ.
void SimulatedAdMediation::finish(bool paid, std::string placement) {
    if (!panel_) return;
    const ServicePanel::Kind kind = panel_->kind();
    const std::string shownUnder = panel_->placement();
    // Kind and placement are copied out first, since this destroys the panel they are read from.
    panel_.reset();
    if (kind == ServicePanel::Kind::Interstitial) {
        post(
            "interstitial hidden", [this] { interstitialHidden.raise(); }, delay_);
        return;
    }
    auto payReward = [&] {
        if (paid)
            post(
                "reward received", [this, placement] { rewardReceived.raise(placement); }, delay_);
    };
    if (order_ == RewardOrder::BeforeHidden) payReward();
    post(
        "rewarded hidden", [this, shownUnder] { rewardedHidden.raise(shownUnder); }, delay_);
    if (order_ == RewardOrder::AfterHidden) payReward();
}

bool SimulatedAdMediation::close() {
    if (!panel_) return false;
    finish(earned_, panel_->placement());
    return true;
}

bool SimulatedAdMediation::reward(const std::string& placement) {
    if (!panel_ || panel_->kind() != ServicePanel::Kind::Rewarded) return false;
    finish(true, placement);
    return true;
}

// Unlike close(), this respects the countdown and does nothing until the button is enabled.
bool SimulatedAdMediation::pressClose() {
    return panel_ && panel_->closeEnabled() && close();
}

void SimulatedAdMediation::advance(double seconds) {
    if (panel_ && panel_->advance(seconds) && panel_->kind() == ServicePanel::Kind::Rewarded)
        earned_ = true;
}

void SimulatedAdMediation::loadBanner(BannerPosition position) {
    calls_.push_back(position == BannerPosition::Bottom ? "load banner bottom" : "load banner top");
    if (fill_) {
        post(
            "banner loaded",
            [this] {
                bannerLoaded_ = true;
                bannerLoaded.raise();
            },
            delay_);
    } else {
        post(
            "banner load failed", [this] { bannerLoadFailed.raise("no fill"); }, delay_);
    }
}

void SimulatedAdMediation::trackNetworkState(bool on) {
    calls_.push_back(on ? "track network state on" : "track network state off");
}

// An interstitial that is already loaded stays loaded when fill goes off; setting the same value
// again raises nothing.
void SimulatedAdMediation::setFill(bool on, bool announce) {
    if (on == fill_) return;
    fill_ = on;
    if (!announce) return;
    post(
        "rewarded availability changed", [this, on] { rewardedAvailabilityChanged.raise(on); },
        delay_);
}

void SimulatedAdMediation::setCountdowns(double interstitialSeconds, double rewardedSeconds) {
    interstitialSeconds_ = interstitialSeconds;
    rewardedSeconds_ = rewardedSeconds;
}

bool SimulatedAdMediation::showFails() {
    const bool fails = failNext_;
    failNext_ = false;
    return fails;
}

}  // namespace snoozle
