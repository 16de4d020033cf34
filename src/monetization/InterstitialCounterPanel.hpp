#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Subscriptions.hpp"

namespace snoozle {

class GameObject;
class Text;

/// The notice before a mid-level interstitial: "AD IN 3...", counting down by itself from the
/// advertising manager's countdown start, hidden when the count ends or an interstitial closes.
/// Once shown it stays hidden for later countdowns until an interstitial has closed. It counts
/// in scaled time, so it stops while time does.
class InterstitialCounterPanel : public Component {
    SNOOZLE_COMPONENT(InterstitialCounterPanel, Component)
  public:
    Ref<GameObject> _container;
    Ref<Text> _counterTmp;
    bool _isCountdownStarted = false;

    /// Scene fields.
    static void describe(TypeBuilder<InterstitialCounterPanel>& b);
    /// Listens to the scene's advertising manager.
    void onEnable() override;
    /// Hidden, not started; listens if the manager was not there when enabled.
    void onStart() override;
    void onDisable() override;

    /// A countdown of timeBeforeStart seconds begins: shown and counting, unless one was shown
    /// since the last interstitial closed.
    void SetPanel(int timeBeforeStart);
    /// A countdown tick: nothing, the panel counts by itself.
    void SetCounter(int time);
    /// An interstitial closed: hidden, ready for the next countdown.
    void ResetCount();
    /// Hides the panel.
    void DisableText();

  private:
    static Routine SetFillAmountAtTime(InterstitialCounterPanel* self, float totalTime);
    void subscribe();
    Subscriptions subscriptions_;
};

}  // namespace snoozle
