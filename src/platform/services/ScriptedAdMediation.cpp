/*
 * Applies a script to the simulated ad backend and ends each displayed ad at once.
 */
#include "platform/services/ScriptedAdMediation.hpp"

namespace snoozle {

ScriptedAdMediation::ScriptedAdMediation(AdScript script) {
    setCountdowns(0, 0);
    setFill(script.fill, false);  // the starting state is not a change
    setScript(script);
}

void ScriptedAdMediation::setScript(const AdScript& script) {
    script_ = script;
    setFill(script.fill);
    setDelayFrames(script.delayFrames);
    setRewardOrder(script.order);
}

void ScriptedAdMediation::onDisplayed() {
    const ServicePanel* shown = panel();
    finish(script_.pays, shown->placement());
}

bool ScriptedAdMediation::showFails() {
    // The base is asked first, so its check runs even when the script fails every show.
    return SimulatedAdMediation::showFails() || script_.failShows;
}

}  // namespace snoozle
