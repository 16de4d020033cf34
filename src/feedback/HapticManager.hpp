#pragma once

namespace snoozle {

/// The game's vibration patterns over the engine's haptics. Each plays only while the stored
/// setting "HapticOn" is on (on when nothing is stored), read at every call so a switch in the
/// settings tab takes effect on the next vibration.
class HapticManager {
  public:
    /// Light impact.
    static void LightVibration();
    /// Medium impact.
    static void MediumVibration();
    /// Heavy impact.
    static void HeavyVibration();
    /// Soft impact.
    static void SoftVibration();
    /// Selection tick.
    static void SelectionVibration();
    /// Warning notification.
    static void WarningVibration();
    /// Failure notification.
    static void FailVibration();
    /// A continuous buzz of that intensity and sharpness (0..1) for seconds, with no fallback
    /// pattern.
    static void ContiniousVibrations(float intensity, float sharpness, float seconds);

    /// Whether the player allows vibration now.
    static bool allowed();
};

}  // namespace snoozle
