/*
 * Turns the names of four function keys into calls on the simulated ad and review services. The
 * window sorts a key with requestOf, then hands its press to press, which acts at once unless an
 * interstitial must load first. That case leaves a frame count behind, which afterFrame runs down
 * until the ad can be shown or the count ends.
 */
#include "app/WindowServiceKeys.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/KeyName.hpp"
#include "platform/services/ServicesSystem.hpp"

namespace snoozle {

WindowServiceKeys::Request WindowServiceKeys::requestOf(std::string_view key) {
    if (KeyName::same(key, "F5")) return Request::Interstitial;
    if (KeyName::same(key, "F6")) return Request::Rewarded;
    if (KeyName::same(key, "F7")) return Request::Review;
    if (KeyName::same(key, "F8")) return Request::Banner;
    return Request::None;
}

bool WindowServiceKeys::press(std::string_view key, ServicesSystem& services) {
    AdMediation& ads = services.ads();
    switch (requestOf(key)) {
        case Request::None:
            return false;
        case Request::Interstitial:
            // An interstitial shows only once loaded; the load answers in a later frame.
            if (ads.interstitialReady()) {
                ads.showInterstitial();
            } else {
                ads.loadInterstitial();
                // Pressing F5 again before the ad is ready loads again and restarts the wait at
                // 120 frames.
                waitFrames_ = kLoadFrames;
            }
            return true;
        case Request::Rewarded:
            ads.showRewarded(kPlacement);
            return true;
        case Request::Review:
            services.review().requestAndLaunch();
            return true;
        case Request::Banner:
            if (ads.bannerShown()) {
                ads.hideBanner();
            } else {
                // Loading again is harmless, and the only way to a banner never loaded.
                ads.showBanner();
                ads.loadBanner(BannerPosition::Bottom);
            }
            return true;
    }
    return false;
}

void WindowServiceKeys::afterFrame(ServicesSystem& services) {
    if (waitFrames_ <= 0) return;
    // Counted down before the check, so the 120th call still looks: it takes the count from 1 to 0
    // and shows an ad that is ready by then.
    --waitFrames_;
    if (!services.ads().interstitialReady()) return;
    waitFrames_ = 0;
    services.ads().showInterstitial();
}

}  // namespace snoozle
