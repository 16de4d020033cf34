#pragma once
#include <string_view>

#include "core/ports/Port.hpp"

namespace snoozle {

class AudioSource;
struct AssetRef;

/// Vibrations and sounds the game asks for (HapticManager, SoundManager). The null service
/// posts "HapticManager.<operation>" or "SoundManager.PlaySound" and does nothing; the feedback
/// manager claims the slot once it exists (docs/seams.md).
class Feedback {
  public:
    virtual ~Feedback() = default;
    /// The service in charge, or the null one.
    static Feedback& get() { return Port<Feedback>::get(); }

    /// HapticManager.SoftVibration (a grab, a tap).
    virtual void SoftVibration();
    /// HapticManager.WarningVibration (a limb torn loose).
    virtual void WarningVibration();
    /// HapticManager.HeavyVibration (the level's end).
    virtual void HeavyVibration();
    /// HapticManager.FailureVibration (a refused hand-over); asks the vibration setting first.
    virtual void FailureVibration();
    /// SoundManager.PlaySound(source, clip).
    virtual void PlaySound(AudioSource& source, const AssetRef& clip);

    /// HapticManager.LightVibration.
    virtual void LightVibration();
    /// HapticManager.MediumVibration.
    virtual void MediumVibration();
    /// HapticManager.SelectionVibration (a menu tick).
    virtual void SelectionVibration();
    /// HapticManager.ContiniousVibrations(intensity, sharpness, seconds).
    virtual void ContinuousVibration(float intensity, float sharpness, float seconds);
    /// One of the game's named one-shot sounds ("coins", "button" ...; docs/feedback.md) on the
    /// feedback manager's own source.
    virtual void PlayOneShot(std::string_view sound);
};

}  // namespace snoozle
