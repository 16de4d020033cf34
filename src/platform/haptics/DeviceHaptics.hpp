#pragma once
#include <memory>

#include "platform/haptics/HapticDevice.hpp"
#include "platform/haptics/Haptics.hpp"

namespace snoozle {

/// The haptics backend of a phone build: turns each pattern into its waveform and runs it on
/// the port's HapticDevice. A port installs it with
/// `Haptics::setCurrent(std::make_shared<DeviceHaptics>(myDevice))`.
class DeviceHaptics : public Haptics {
  public:
    /// Plays on `device` (null: plays nothing).
    explicit DeviceHaptics(std::shared_ptr<HapticDevice> device) : device_(std::move(device)) {}
    void play(const HapticEvent& event) override;

  private:
    std::shared_ptr<HapticDevice> device_;
};

}  // namespace snoozle
