/*
 * Turns a pressed function key into a call on the ad or review service, and carries an
 * interstitial request across frames until its ad has loaded. press() acts at once unless no
 * interstitial is ready; then it starts a load and sets waitFrames_, which afterFrame() counts
 * down by one a call until the ad shows or the count runs out. A waiting request therefore needs
 * afterFrame() after each stepped frame.
 */
#include "app/WindowServiceKeys.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/services/ServicesSystem.hpp"

namespace snoozle {
namespace {
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for a negative char, hence the cast.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

WindowServiceKeys::Request WindowServiceKeys::requestOf(std::string_view key) {
    if (sameName(key, "F5")) return Request::Interstitial;
    if (sameName(key, "F6")) return Request::Rewarded;
    if (sameName(key, "F7")) return Request::Review;
    if (sameName(key, "F8")) return Request::Banner;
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
                // Another F5 while the ad is still loading starts the count again at 120.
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
    // Counting down before the ready test lets the last call still show the ad: 1 becomes 0, and
    // the test below runs once more.
    --waitFrames_;
    if (!services.ads().interstitialReady()) return;
    waitFrames_ = 0;
    services.ads().showInterstitial();
}

}  // namespace snoozle
