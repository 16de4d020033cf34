/*
 * Writes a line to the log for each haptic event while logging is on, and otherwise does nothing.
 */
#include "platform/haptics/DesktopHaptics.hpp"

#include <cstdio>

#include "platform/core/Log.hpp"

namespace snoozle {

void DesktopHaptics::play(const HapticEvent& event) {
    if (!logging_) return;
    std::string line = "Haptics: " + hapticPatternName(event.pattern);
    // Only a continuous buzz has its intensity, sharpness and length logged.
    if (event.pattern == HapticPattern::Continuous) {
        char detail[64];
        std::snprintf(detail, sizeof detail, " intensity %.2f sharpness %.2f for %.2f s",
                      event.intensity, event.sharpness, event.seconds);
        line += detail;
    }
    Log::write(line);
}

}  // namespace snoozle
