/*
 * Sends each vibration through one gate that reads the player's setting, plays the pattern on the
 * current haptics and then posts a trace event. The public methods differ only in the pattern they
 * pick and the name they post.
 */
#include "feedback/HapticManager.hpp"

#include <string>
#include <string_view>

#include "core/Progress.hpp"
#include "platform/haptics/Haptics.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle {

bool HapticManager::allowed() {
    return Progress::current().hapticOn();
}

namespace {
// Plays and posts "HapticManager.<operation>" under the port's name of the operation (what
// scripts wait for), or does nothing at all when the player has vibration off.
template <class Play>
void vibrate(std::string_view operation, Play&& play) {
    // The check comes before both steps, so with vibration off there is no trace event either, and
    // a script waiting for one will not see it.
    if (!HapticManager::allowed()) return;
    play(Haptics::current());
    EventTrace::post("HapticManager." + std::string(operation));
}
}  // namespace

void HapticManager::LightVibration() {
    vibrate("LightVibration", [](Haptics& h) { h.light(); });
}
void HapticManager::MediumVibration() {
    vibrate("MediumVibration", [](Haptics& h) { h.medium(); });
}
void HapticManager::HeavyVibration() {
    vibrate("HeavyVibration", [](Haptics& h) { h.heavy(); });
}
void HapticManager::SoftVibration() {
    vibrate("SoftVibration", [](Haptics& h) { h.soft(); });
}
void HapticManager::SelectionVibration() {
    vibrate("SelectionVibration", [](Haptics& h) { h.selection(); });
}
void HapticManager::WarningVibration() {
    vibrate("WarningVibration", [](Haptics& h) { h.warning(); });
}
void HapticManager::FailVibration() {
    // The posted name is FailureVibration, not this method's name, so scripts must wait for
    // "HapticManager.FailureVibration".
    vibrate("FailureVibration", [](Haptics& h) { h.failure(); });
}
void HapticManager::ContiniousVibrations(float intensity, float sharpness, float seconds) {
    // The haptics call takes seconds before sharpness, unlike this method. Capturing by reference
    // works because vibrate runs the lambda before it returns.
    vibrate("ContinuousVibration",
            [&](Haptics& h) { h.continuous(intensity, seconds, sharpness); });
}

}  // namespace snoozle
