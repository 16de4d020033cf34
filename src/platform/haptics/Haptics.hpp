#pragma once
#include <memory>

#include "platform/haptics/HapticPattern.hpp"

namespace snoozle {

/// Haptic feedback. Game code calls the pattern functions on Haptics::current(); a backend
/// (desktop, recording, the phone's vibrator) implements play(). Whether the player allows
/// vibration is the game's setting, checked before calling: backends always play.
class Haptics {
  public:
    virtual ~Haptics() = default;

    /// Plays one pattern.
    virtual void play(const HapticEvent& event) = 0;

    /// The process-wide backend (a desktop one until set).
    static Haptics& current();
    /// Replaces the process-wide backend; null restores the desktop one.
    static void setCurrent(std::shared_ptr<Haptics> backend);

    /// Soft impact.
    void soft() { play({HapticPattern::Soft}); }
    /// Light impact.
    void light() { play({HapticPattern::Light}); }
    /// Medium impact.
    void medium() { play({HapticPattern::Medium}); }
    /// Heavy impact.
    void heavy() { play({HapticPattern::Heavy}); }
    /// Selection tick.
    void selection() { play({HapticPattern::Selection}); }
    /// Success notification.
    void success() { play({HapticPattern::Success}); }
    /// Warning notification.
    void warning() { play({HapticPattern::Warning}); }
    /// Failure notification.
    void failure() { play({HapticPattern::Failure}); }
    /// A continuous buzz (intensity and sharpness 0..1, clamped), with no fallback pattern.
    void continuous(float intensity, float seconds, float sharpness = 0.5f);
};

}  // namespace snoozle
