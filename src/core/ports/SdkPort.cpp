/*
 * Plays the advertising and analytics manager while none holds the slot. Requests become trace
 * lines and availability queries answer false, except that the pacing answer comes from a field
 * that can be set.
 */
#include "core/ports/SdkPort.hpp"

#include "core/ports/PortTrace.hpp"

namespace snoozle {
namespace {
constexpr std::string_view kName = "SDKManager";
}

// The null service is one static object that outlives scenes, so its fields keep their values
// until they are written again or reset here.
void SdkPort::resetFields() {
    isInterstitialAvailable = inGameplayState = hasCinematicFinished = false;
    interstitialPacingAllows = isAppStoreBuild = false;
    gamePlayStarTime = 0;
}
void SdkPort::SDKLevelStarted() {
    port::trace(kName, "SDKLevelStarted");
}
void SdkPort::SDKLevelCompleted() {
    port::trace(kName, "SDKLevelCompleted");
}
bool SdkPort::IsRewardedVideoAvailable() {
    return false;
}
void SdkPort::ShowRewardedVideo(std::string_view placement) {
    port::trace(kName, "ShowRewardedVideo", placement);
}
void SdkPort::LoadInterstitial() {
    port::trace(kName, "LoadInterstitial");
}
// False tells the caller that no interstitial opened, so it must not wait for one to close.
bool SdkPort::SDKShowInterstitial() {
    port::trace(kName, "SDKShowInterstitial");
    return false;
}
bool SdkPort::CanShowInterstitialByTimerAndMinLevelCount() {
    return interstitialPacingAllows;
}
void SdkPort::SetMidLevelTriggerPosition() {
    port::trace(kName, "SetMidLevelTriggerPosition");
}
void SdkPort::SDKinAppReview() {
    port::trace(kName, "SDKinAppReview");
}
// The line uses the manager's own name: "SDKManager.pubkitCrossPromo shown".
void SdkPort::CrossPromo(bool show) {
    port::trace(kName, "pubkitCrossPromo", show ? "shown" : "hidden");
}
void SdkPort::ShowPrivacyPolicy() {
    port::trace(kName, "ShowPrivacyPolicy");
}
int SdkPort::CoinIncreaseMultiplier() {
    return 2;
}
int SdkPort::FreeCoinStoreAmount() {
    return 100;
}

}  // namespace snoozle
