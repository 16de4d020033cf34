/*
 * Chains request and launch into one call; done may be empty, so it is tested before each use.
 */
#include "platform/services/ReviewFlow.hpp"

namespace snoozle {

void ReviewFlow::requestAndLaunch(std::function<void(bool)> done) {
    requestReview([this, done](std::optional<ReviewInfo> info) {
        if (!info) {
            if (done) done(false);
            return;
        }
        launchReview(*info, [done] {
            if (done) done(true);
        });
    });
}

}  // namespace snoozle
