/*
 * Formats the tail of the simulated SDK's event list; a dynamic_cast tells whether the given SDK
 * keeps one.
 */
#include "app/AnalyticsLine.hpp"

#include "platform/services/SimulatedPublisherSdk.hpp"

namespace snoozle {

std::string AnalyticsLine::text(const PublisherSdk& sdk) {
    const auto* simulated = dynamic_cast<const SimulatedPublisherSdk*>(&sdk);
    if (!simulated) return "";
    const std::vector<LevelEvent>& events = simulated->levelEvents();
    if (events.empty()) return "analytics: none yet";
    std::string line = "analytics:";
    // The guard stops the unsigned subtraction from wrapping: 5 events start at index 2, 2 events
    // at 0.
    const size_t first = events.size() > kShown ? events.size() - kShown : 0;
    for (size_t i = first; i < events.size(); ++i) {
        line += (i == first ? " " : ", ") + std::to_string(events[i].level);
        line += events[i].completed ? " completed" : " started";
    }
    return line;
}

}  // namespace snoozle
