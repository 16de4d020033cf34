#include "core/ports/StorePort.hpp"

#include <string>

#include "core/ports/AbTestPort.hpp"
#include "core/ports/LevelInterface.hpp"
#include "core/ports/PortTrace.hpp"
#include "core/ports/SdkPort.hpp"

namespace snoozle {
namespace {
constexpr std::string_view kName = "StoreManager";
const char* onOff(bool on) {
    return on ? "true" : "false";
}
}  // namespace

void StorePort::CloseOpenObjectsToClose() {
    port::trace(kName, "CloseOpenObjectsToClose");
}
void StorePort::UnlockEnvironment(std::string_view environment) {
    port::trace(kName, "UnlockEnvironment", environment);
}
void StorePort::OpenCloseStoreButton(bool open) {
    port::trace(kName, "OpenCloseStoreButton", onOff(open));
}
void StorePort::OpenCloseSettingsTab(bool open) {
    port::trace(kName, "OpenCloseSettingsTab", onOff(open));
}
void StorePort::OpenCloseNoThanksCoinButton(bool open) {
    port::trace(kName, "OpenCloseNoThanksCoinButton", onOff(open));
}
void StorePort::StartEndLevelMultiplierGame() {
    port::trace(kName, "StartEndLevelMultiplierGame");
}
void StorePort::SetRewardedEndButtonsInteractable(bool on) {
    port::trace(kName, "multiplyCoinButton interactable", onOff(on));
}
// The pay-out belongs to the store; without it the level still has to be left, so this goes
// on the way the store does once its coins have landed.
void StorePort::EndLevelCoinActions(int constant) {
    port::trace(kName, "EndLevelCoinActions", std::to_string(constant));
    LoadNextLevel();
}
// As the store's own: the completion reported and the end-of-level interstitial asked for,
// so a build without the store still reports and paces its levels.
void StorePort::LoadNextLevel() {
    port::trace(kName, "LoadNextLevel");
    SdkPort::get().SDKLevelCompleted();
    if (!AbTestPort::get().flags.showInterstitialBeforeWinScreen)
        SdkPort::get().SDKShowInterstitial();
    if (LevelInterface::present()) LevelInterface::get().ToNextLevel();
}
void StorePort::StartDecorationUI() {
    port::trace(kName, "StartDecorationUI");
}
void StorePort::RewardPlacement(std::string_view placement) {
    port::trace(kName, "RewardPlacement", placement);
}
void StorePort::WearSkin(int skinIndex, bool isExtraSkin) {
    port::trace(kName, "WearSkin",
                std::to_string(skinIndex) + (isExtraSkin ? " costume" : " regular"));
}

}  // namespace snoozle
