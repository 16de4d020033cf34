#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/services/ServiceBackend.hpp"

namespace snoozle {

/// What a successful review request hands back, to be passed to the launch.
struct ReviewInfo {
    std::string token;
};

/// The platform's in-app review: an asynchronous request that returns review info (or fails),
/// then a launch of the review flow with that info. Callbacks run on the main thread between
/// frames. A failed request says nothing: no log line, no panel, no retry.
class ReviewFlow : public ServiceBackend {
  public:
    /// Called with the info, or nothing when the request failed.
    using RequestDone = std::function<void(std::optional<ReviewInfo>)>;

    /// Asks the platform for a review flow.
    virtual void requestReview(RequestDone done) = 0;
    /// Shows the review flow; `done` runs when it is over (whatever the player did).
    virtual void launchReview(const ReviewInfo& info, std::function<void()> done) = 0;

    /// The whole flow: request, then on success launch with the info and call done(true) when
    /// it is over; on failure end silently with done(false).
    void requestAndLaunch(std::function<void(bool launched)> done = {});
};

}  // namespace snoozle
