#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ReviewFlow.hpp"

namespace snoozle {

/// The in-app review of the desktop build: a request answers the next frame (succeeding or
/// failing as set); a launch shows a full-screen panel whose close button ends the flow.
class SimulatedReviewFlow : public ReviewFlow {
  public:
    void requestReview(RequestDone done) override;
    void launchReview(const ReviewInfo& info, std::function<void()> done) override;
    const ServicePanel* panel() const override { return panel_ ? &*panel_ : nullptr; }
    bool pressClose() override;
    void advance(double seconds) override;

    /// Whether requests succeed from now on.
    void setSucceeds(bool ok) { succeeds_ = ok; }
    /// Whether requests succeed.
    bool succeeds() const { return succeeds_; }
    /// Frames each answer waits.
    void setDelayFrames(int frames) { delay_ = frames; }
    /// Seconds before the panel's close button enables.
    void setCountdown(double seconds) { countdown_ = seconds; }

    /// Requests so far.
    int requests() const { return requests_; }
    /// The tokens launches were made with, in order.
    const std::vector<std::string>& launches() const { return launches_; }

  protected:
    /// Whether a launch ends by itself once shown (the scripted flow) instead of on close.
    virtual bool endsByItself() const { return false; }

  private:
    void end();

    bool succeeds_ = true;
    int delay_ = 0;
    double countdown_ = 1;
    int requests_ = 0;
    std::vector<std::string> launches_;
    std::optional<ServicePanel> panel_;
    std::function<void()> done_;
};

}  // namespace snoozle
