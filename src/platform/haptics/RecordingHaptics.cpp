/*
 * Joins the recorded pattern names with single spaces; an empty recording gives an empty string.
 */
#include "platform/haptics/RecordingHaptics.hpp"

namespace snoozle {

std::string RecordingHaptics::names() const {
    std::string out;
    for (const HapticEvent& e : events_) {
        if (!out.empty()) out += ' ';
        out += hapticPatternName(e.pattern);
    }
    return out;
}

}  // namespace snoozle
