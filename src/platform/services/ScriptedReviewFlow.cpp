/*
 * Passes the chosen outcome and frame delay to the simulated review flow.
 */
#include "platform/services/ScriptedReviewFlow.hpp"

namespace snoozle {

ScriptedReviewFlow::ScriptedReviewFlow(bool succeeds, int delayFrames) {
    setSucceeds(succeeds);
    setDelayFrames(delayFrames);
}

}  // namespace snoozle
