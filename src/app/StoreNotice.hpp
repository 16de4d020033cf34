#pragma once
#include <string>
#include <vector>

namespace snoozle {

/// Which save problem the window shows the player: each new problem of the store for a few
/// seconds, the latest when several come at once. Standard error has them all.
class StoreNotice {
  public:
    static constexpr double kSeconds = 8;

    /// The notice to show at time now (seconds, any steady clock) given every problem the store
    /// has reported so far; "" for none.
    std::string text(const std::vector<std::string>& problems, double now);

  private:
    size_t seen_ = 0;
    std::string shown_;
    double until_ = 0;
};

}  // namespace snoozle
