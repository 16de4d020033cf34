#pragma once
#include <string>

namespace snoozle {

class PublisherSdk;

/// The stats overlay's line about analytics: the last level events the simulated publisher SDK
/// recorded, so a tester sees each level's start and completion go out.
class AnalyticsLine {
  public:
    /// How many of the latest events the line lists.
    static constexpr size_t kShown = 3;
    /// "analytics: 2 completed, 3 started" (oldest first), "analytics: none yet", or "" when the
    /// SDK is not the simulated one.
    static std::string text(const PublisherSdk& sdk);
};

}  // namespace snoozle
