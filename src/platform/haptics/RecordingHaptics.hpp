#pragma once
#include <string>
#include <vector>

#include "platform/haptics/Haptics.hpp"

namespace snoozle {

/// Keeps every pattern in order, for tests.
class RecordingHaptics : public Haptics {
  public:
    void play(const HapticEvent& event) override { events_.push_back(event); }
    /// Everything played, oldest first.
    const std::vector<HapticEvent>& events() const { return events_; }
    /// The pattern names joined by spaces ("Soft Heavy Continuous").
    std::string names() const;
    /// Forgets what was played.
    void clear() { events_.clear(); }

  private:
    std::vector<HapticEvent> events_;
};

}  // namespace snoozle
