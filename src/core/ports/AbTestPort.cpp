/*
 * Answers with neutral values while no A/B manager holds the slot; of these operations only
 * AssignGroups posts a trace line.
 */
#include "core/ports/AbTestPort.hpp"

#include "core/ports/PortTrace.hpp"

namespace snoozle {

int AbTestPort::minLevelForEarlyInterstitial() {
    return 0;
}
bool AbTestPort::improvedControlls(bool sceneValue) {
    return sceneValue;
}
void AbTestPort::AssignGroups() {
    port::trace("ABTestManager", "AssignGroups");
}
float AbTestPort::mindurationForNoTouchInterstitial() {
    return 0;
}

}  // namespace snoozle
