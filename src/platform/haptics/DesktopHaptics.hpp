#pragma once
#include "platform/haptics/Haptics.hpp"

namespace snoozle {

/// The desktop build has no vibrator: patterns do nothing, and are logged when asked.
class DesktopHaptics : public Haptics {
  public:
    void play(const HapticEvent& event) override;
    /// Writes "Haptics: <pattern>" to the log for every pattern when on.
    void setLogging(bool on) { logging_ = on; }
    /// Whether patterns are logged.
    bool logging() const { return logging_; }

  private:
    bool logging_ = false;
};

}  // namespace snoozle
