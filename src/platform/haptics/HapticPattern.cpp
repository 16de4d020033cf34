/*
 * Maps each haptic pattern to a fixed text name.
 */
#include "platform/haptics/HapticPattern.hpp"

namespace snoozle {

std::string hapticPatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Soft:
            return "Soft";
        case HapticPattern::Light:
            return "Light";
        case HapticPattern::Medium:
            return "Medium";
        case HapticPattern::Heavy:
            return "Heavy";
        case HapticPattern::Selection:
            return "Selection";
        case HapticPattern::Success:
            return "Success";
        case HapticPattern::Warning:
            return "Warning";
        case HapticPattern::Failure:
            return "Failure";
        case HapticPattern::Continuous:
            return "Continuous";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. A new
    // pattern needs its own case above, or it is named "Unknown" too.
    return "Unknown";
}

}  // namespace snoozle
