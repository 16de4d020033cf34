#pragma once
#include "platform/services/SimulatedAdMediation.hpp"

namespace snoozle {

/// How the scripted ad backend behaves.
struct AdScript {
    bool fill = true;        ///< loads fill and rewarded videos are available
    bool failShows = false;  ///< every show fails to display
    int delayFrames = 0;     ///< frames each event waits (see ServiceQueue)
    RewardOrder order = RewardOrder::BeforeHidden;
    bool pays = true;  ///< a rewarded video ends with its reward (false: closed without it)
};

/// The ad backend for tests: no countdown; an ad that displays ends by itself right after its
/// displayed event (reward and hidden, in the scripted order, each event delayFrames later).
/// The automation commands work on it as on the desktop simulation.
class ScriptedAdMediation : public SimulatedAdMediation {
  public:
    /// A backend following `script`.
    explicit ScriptedAdMediation(AdScript script = {});
    /// Changes the script from now on.
    void setScript(const AdScript& script);
    /// The script.
    const AdScript& script() const { return script_; }

  protected:
    void onDisplayed() override;
    bool showFails() override;

  private:
    AdScript script_;
};

}  // namespace snoozle
