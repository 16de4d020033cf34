/*
 * Keeps completion callbacks back while holding is on, then passes them to the base class on
 * release.
 */
#include "platform/services/ScriptedPublisherSdk.hpp"

namespace snoozle {

void ScriptedPublisherSdk::complete(std::function<void()> done) {
    if (hold_)
        held_.push_back(std::move(done));
    else
        SimulatedPublisherSdk::complete(std::move(done));
}

// hold_ stays as set, so later completions may be held again.
int ScriptedPublisherSdk::releaseCompletions() {
    auto held = std::move(held_);
    held_.clear();
    for (auto& done : held)
        SimulatedPublisherSdk::complete(std::move(done));
    return static_cast<int>(held.size());
}

}  // namespace snoozle
