/*
 * Answers review requests and runs the review panel, posting both kinds of answer with the set
 * delay. A launch keeps its callback in done_ until end() posts it.
 */
#include "platform/services/SimulatedReviewFlow.hpp"

namespace snoozle {

void SimulatedReviewFlow::requestReview(RequestDone done) {
    const int n = ++requests_;
    // Taken now, so a later setSucceeds() does not change a request already waiting.
    const bool ok = succeeds_;
    post(
        "review request",
        [done, ok, n] {
            if (!done) return;
            if (ok)
                done(ReviewInfo{"review-" + std::to_string(n)});
            else
                done(std::nullopt);
        },
        delay_);
}

void SimulatedReviewFlow::launchReview(const ReviewInfo& info, std::function<void()> done) {
    launches_.push_back(info.token);
    if (done_) end();  // a second launch replaces the first, which ends
    done_ = std::move(done);
    if (endsByItself()) {
        post(
            "review finished", [this] { end(); }, delay_);
        return;
    }
    panel_.emplace(ServicePanel::Kind::Review, "Rate this app", countdown_);
}

void SimulatedReviewFlow::end() {
    panel_.reset();
    if (auto done = std::move(done_)) {
        // A moved-from function has an unspecified state, so it is emptied explicitly;
        // launchReview() tests done_ to see whether a launch is pending.
        done_ = nullptr;
        post("review done", std::move(done), delay_);
    }
}

bool SimulatedReviewFlow::pressClose() {
    if (!panel_ || !panel_->closeEnabled()) return false;
    end();
    return true;
}

void SimulatedReviewFlow::advance(double seconds) {
    if (panel_) panel_->advance(seconds);
}

}  // namespace snoozle
