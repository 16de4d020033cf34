/*
 * Converts haptic events to waveforms for the device, dropping those with no playing time.
 */
#include "platform/haptics/DeviceHaptics.hpp"

namespace snoozle {

void DeviceHaptics::play(const HapticEvent& event) {
    if (!device_ || !device_->hasVibrator()) return;
    HapticWaveform wave = HapticWaveform::of(event);
    if (wave.totalMillis() > 0) device_->vibrate(wave);
}

}  // namespace snoozle
