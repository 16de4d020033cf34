/*
 * Shows a countdown text ahead of an interstitial, driven by the SDKManager's events. The ready
 * event reveals the container and starts a routine that rewrites the text each frame; the
 * container is hidden when the count ends or the shown event arrives. The end of the count leaves
 * _isCountdownStarted set, so further ready events are ignored until the shown event clears it.
 */
#include "monetization/InterstitialCounterPanel.hpp"

#include <string>

#include "monetization/SDKManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {

SNOOZLE_REGISTER(InterstitialCounterPanel);

void InterstitialCounterPanel::describe(TypeBuilder<InterstitialCounterPanel>& b) {
    using C = InterstitialCounterPanel;
    b.field("_container", &C::_container).field("_counterTmp", &C::_counterTmp);
}

void InterstitialCounterPanel::onEnable() {
    subscribe();
}

void InterstitialCounterPanel::onStart() {
    // Catches the case where no SDKManager instance existed yet in onEnable; otherwise this call
    // does nothing.
    subscribe();
    DisableText();
    _isCountdownStarted = false;
}

void InterstitialCounterPanel::onDisable() {
    subscriptions_.dropAll();
}

void InterstitialCounterPanel::subscribe() {
    SDKManager* ads = SDKManager::instance.get();
    // A filled list means the handlers are already attached, and adding them again would run each
    // one twice per event.
    if (!subscriptions_.empty() || !ads) return;
    subscriptions_.add<&InterstitialCounterPanel::SetCounter>(ads->InterstitialStartsIn, this);
    subscriptions_.add<&InterstitialCounterPanel::SetPanel>(ads->OnInterstitialReady, this);
    subscriptions_.add<&InterstitialCounterPanel::ResetCount>(ads->OnInterstitialShown, this);
}

void InterstitialCounterPanel::SetPanel(int timeBeforeStart) {
    if (_isCountdownStarted) return;
    _isCountdownStarted = true;
    if (_container) _container->setActive(true);
    startRoutine(SetFillAmountAtTime(this, float(timeBeforeStart)));
}

void InterstitialCounterPanel::SetCounter(int) {}

void InterstitialCounterPanel::ResetCount() {
    _isCountdownStarted = false;
    DisableText();
}

void InterstitialCounterPanel::DisableText() {
    if (_container) _container->setActive(false);
}

// The whole seconds left, rounded up: 3, 2, 1 over a 3 s count.
Routine InterstitialCounterPanel::SetFillAmountAtTime(InterstitialCounterPanel* self,
                                                      float totalTime) {
    // With a total of 3, an elapsed 0.5 gives int(2.5) + 1 = 3. A last frame that overshoots to
    // 3.2 still reads 1, because the cast truncates -0.2 to 0. A total of zero or less skips the
    // loop and hides the container at once.
    for (float elapsed = 0; elapsed < totalTime;) {
        co_await NextFrame{};
        elapsed += Time::deltaTime();
        if (self->_counterTmp)
            self->_counterTmp->setText("AD IN " + std::to_string(int(totalTime - elapsed) + 1) +
                                       "...");
    }
    self->DisableText();
}

}  // namespace snoozle
