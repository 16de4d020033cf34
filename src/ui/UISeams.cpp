/*
 * Turns the level interface's outgoing calls into event trace lines, so a script can watch for
 * them. Most operations post a fixed name, some with an argument after it; the few queries answer
 * a constant false or a value held in one shared state object. Control returns to the interface
 * along one path: EndLevelCoinActions calls LoadNextLevel, which calls ToNextLevel on the current
 * UIManager.
 */
#include "ui/UISeams.hpp"

#include <string>

#include "platform/trace/EventTrace.hpp"
#include "ui/UIManager.hpp"

namespace snoozle {
namespace {
// Lives as long as the process, so values written in one level are still there in the next until
// reset() runs.
UISeamState gState;

void post(std::string_view name) {
    EventTrace::post(name);
}
// The argument becomes part of the event's text after one space, as in
// "StoreManager.OpenCloseStoreButton true".
void post(std::string_view name, std::string_view argument) {
    EventTrace::post(std::string(name) + " " + std::string(argument));
}
}  // namespace

UISeamState& UISeams::state() {
    return gState;
}
void UISeams::reset() {
    // Assigns in place, so a reference obtained earlier from state() stays valid and sees the
    // defaults.
    gState = UISeamState{};
}

bool UISeams::IsRewardedVideoAvailable() {
    return false;
}
void UISeams::ShowRewardedVideo(std::string_view placement) {
    post("SDKManager.ShowRewardedVideo", placement);
}
void UISeams::LoadInterstitial() {
    post("SDKManager.LoadInterstitial");
}
bool UISeams::SDKShowInterstitial() {
    post("SDKManager.SDKShowInterstitial");
    // The request is traced even though the answer is that nothing was shown.
    return false;
}
bool UISeams::CanShowInterstitialByTimerAndMinLevelCount() {
    return gState.interstitialPacingAllows;
}
void UISeams::SetMidLevelTriggerPosition() {
    post("SDKManager.SetMidLevelTriggerPosition");
}
void UISeams::SDKinAppReview() {
    post("SDKManager.SDKinAppReview");
}
void UISeams::CrossPromo(bool show) {
    post(show ? "SDKManager.pubkitCrossPromo shown" : "SDKManager.pubkitCrossPromo hidden");
}

void UISeams::UnlockEnvironment(std::string_view environment) {
    post("StoreManager.UnlockEnvironment", environment);
}
void UISeams::OpenCloseStoreButton(bool open) {
    post("StoreManager.OpenCloseStoreButton", open ? "true" : "false");
}
void UISeams::OpenCloseSettingsTab(bool open) {
    post("StoreManager.OpenCloseSettingsTab", open ? "true" : "false");
}
void UISeams::OpenCloseNoThanksCoinButton(bool open) {
    post("StoreManager.OpenCloseNoThanksCoinButton", open ? "true" : "false");
}
void UISeams::StartEndLevelMultiplierGame() {
    post("StoreManager.StartEndLevelMultiplierGame");
}
void UISeams::SetRewardedEndButtonsInteractable(bool on) {
    post("StoreManager.multiplyCoinButton interactable", on ? "true" : "false");
}
// The pay-out belongs to the store; without it the level still has to be left, so this goes
// on the way the store does once its coins have landed.
void UISeams::EndLevelCoinActions(int constant) {
    post("StoreManager.EndLevelCoinActions", std::to_string(constant));
    LoadNextLevel();
}
void UISeams::LoadNextLevel() {
    post("StoreManager.LoadNextLevel");
    // With no interface alive the trace line is still posted and the call ends there.
    if (UIManager::instance) UIManager::instance->ToNextLevel();
}
void UISeams::StartDecorationUI() {
    post("StoreManager.StartDecorationUI");
}

void UISeams::HandCircleAnim() {
    post("UIManager.HandCircleAnim");
}
void UISeams::GreenSpheresScale() {
    post("UIManager.GreenSpheresScale");
}
// Posts nothing, since a per-frame call would add a trace line each frame.
void UISeams::ProgressBarsUpdate() {}

}  // namespace snoozle
