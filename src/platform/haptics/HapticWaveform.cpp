/*
 * Turns a haptic event into parallel lists of segment lengths and amplitudes, from fixed values
 * for the named patterns and from the event's own values for a continuous buzz.
 */
#include "platform/haptics/HapticWaveform.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace snoozle {

int HapticWaveform::totalMillis() const {
    return std::accumulate(millis.begin(), millis.end(), 0);
}

HapticWaveform HapticWaveform::of(const HapticEvent& e) {
    // Impacts are one short pulse of rising strength; notifications are two or three pulses.
    switch (e.pattern) {
        case HapticPattern::Soft:
            return {{12}, {70}};
        case HapticPattern::Light:
            return {{10}, {100}};
        case HapticPattern::Medium:
            return {{18}, {170}};
        case HapticPattern::Heavy:
            return {{28}, {255}};
        case HapticPattern::Selection:
            return {{6}, {80}};
        case HapticPattern::Success:
            return {{30, 60, 40}, {150, 0, 255}};
        case HapticPattern::Warning:
            return {{40, 100, 40}, {220, 0, 220}};
        case HapticPattern::Failure:
            return {{40, 60, 40, 60, 40}, {255, 0, 255, 0, 255}};
        case HapticPattern::Continuous: {
            // Negative seconds count as zero. A buzz of 0.25 s becomes one 250 ms segment, and an
            // intensity of 0.5 gives amplitude 128, since lround takes 127.5 away from zero.
            const int ms = static_cast<int>(std::lround(std::max(0.0f, e.seconds) * 1000));
            const int amp =
                static_cast<int>(std::lround(std::clamp(e.intensity, 0.0f, 1.0f) * 255));
            return {{ms}, {amp}};
        }
    }
    // Reached only by a value that matches no case; the empty waveform lasts 0 ms.
    return {};
}

}  // namespace snoozle
