#pragma once
#include "platform/haptics/HapticWaveform.hpp"

namespace snoozle {

/// The seam a phone port implements: one call that runs a waveform on the device's vibrator
/// (on Android, a waveform on the system vibrator through JNI). It may be called from the main
/// thread only and must not block.
class HapticDevice {
  public:
    virtual ~HapticDevice() = default;
    /// Whether the device has a vibrator at all (no vibrator: patterns are dropped).
    virtual bool hasVibrator() const = 0;
    /// Starts a waveform, replacing one still running.
    virtual void vibrate(const HapticWaveform& waveform) = 0;
};

}  // namespace snoozle
