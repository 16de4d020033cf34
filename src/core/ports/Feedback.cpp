/*
 * Takes the game's vibration and sound requests while no feedback manager holds the slot. Each one
 * becomes a trace line under HapticManager or SoundManager and has no other effect.
 */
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
void Feedback::LightVibration() {
    port::trace("HapticManager", "LightVibration");
}
void Feedback::MediumVibration() {
    port::trace("HapticManager", "MediumVibration");
}
void Feedback::SelectionVibration() {
    port::trace("HapticManager", "SelectionVibration");
}
// Intensity, sharpness and seconds are dropped, so the line tells only that the call came.
void Feedback::ContinuousVibration(float, float, float) {
    port::trace("HapticManager", "ContinuousVibration");
}
// Unlike PlaySound, this keeps the sound: "coins" posts "SoundManager.PlayOneShot coins".
void Feedback::PlayOneShot(std::string_view sound) {
    port::trace("SoundManager", "PlayOneShot", sound);
}

}  // namespace snoozle
