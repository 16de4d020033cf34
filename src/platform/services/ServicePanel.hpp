#pragma once
#include <string>

namespace snoozle {

/// The placeholder a simulated service shows full-screen in the window: a title, a countdown
/// and a close button that enables when the countdown ends. It counts unscaled frame time
/// (ads set the time scale to 0). The UI draws it; the services only keep its state.
class ServicePanel {
  public:
    enum class Kind { Interstitial, Rewarded, Review };

    /// A panel counting down `seconds` (0: the close button is enabled at once).
    ServicePanel(Kind kind, std::string title, double seconds, std::string placement = {});

    /// What the panel stands for.
    Kind kind() const { return kind_; }
    /// The text to show at the top.
    const std::string& title() const { return title_; }
    /// The rewarded placement ("" for others).
    const std::string& placement() const { return placement_; }
    /// Seconds left on the countdown (0 when over).
    double secondsLeft() const { return left_; }
    /// Whole seconds to print (rounded up, so "1" shows until the end).
    int secondsShown() const;
    /// Whether the close button can be pressed.
    bool closeEnabled() const { return left_ <= 0; }
    /// Counts down; returns true in the call where the countdown reaches 0.
    bool advance(double seconds);

  private:
    Kind kind_;
    std::string title_;
    std::string placement_;
    double left_;
};

}  // namespace snoozle
