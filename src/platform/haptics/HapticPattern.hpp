#pragma once
#include <string>

namespace snoozle {

/// The feedback patterns a phone offers: impacts of four strengths, a selection tick, three
/// notifications, and a continuous buzz of a given intensity and length.
enum class HapticPattern {
    Soft,
    Light,
    Medium,
    Heavy,
    Selection,
    Success,
    Warning,
    Failure,
    Continuous
};

/// One haptic request. Intensity and sharpness are 0..1; seconds matter only for Continuous.
struct HapticEvent {
    HapticPattern pattern = HapticPattern::Light;
    float intensity = 1;
    float sharpness = 0.5f;
    float seconds = 0;
    friend bool operator==(const HapticEvent&, const HapticEvent&) = default;
};

/// The pattern's name as written in logs and scripts ("Soft", "Continuous" ...).
std::string hapticPatternName(HapticPattern pattern);

}  // namespace snoozle
