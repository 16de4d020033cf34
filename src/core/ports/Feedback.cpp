#include "core/ports/Feedback.hpp"

#include "core/ports/PortTrace.hpp"

namespace snoozle {

void Feedback::SoftVibration() {
    port::trace("HapticManager", "SoftVibration");
}
void Feedback::WarningVibration() {
    port::trace("HapticManager", "WarningVibration");
}
void Feedback::HeavyVibration() {
    port::trace("HapticManager", "HeavyVibration");
}
void Feedback::FailureVibration() {
    port::trace("HapticManager", "FailureVibration");
}
void Feedback::PlaySound(AudioSource&, const AssetRef&) {
    port::trace("SoundManager", "PlaySound");
}

}  // namespace snoozle
