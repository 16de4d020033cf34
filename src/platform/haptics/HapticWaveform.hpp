#pragma once
#include <vector>

#include "platform/haptics/HapticPattern.hpp"

namespace snoozle {

/// A vibration as a phone's vibrator takes it: segments of milliseconds, each with an
/// amplitude 0 (off) to 255 (full). Segments alternate as written; a 0 amplitude is a pause.
struct HapticWaveform {
    std::vector<int> millis;
    std::vector<int> amplitudes;
    /// Total length in milliseconds.
    int totalMillis() const;
    /// The waveform that stands for one pattern on a vibrator (sharpness is not expressible
    /// with amplitude alone and is dropped).
    static HapticWaveform of(const HapticEvent& event);
};

}  // namespace snoozle
