#include "platform/services/ServicePanel.hpp"

#include <algorithm>
#include <cmath>

namespace snoozle {

ServicePanel::ServicePanel(Kind kind, std::string title, double seconds, std::string placement)
    : kind_(kind),
      title_(std::move(title)),
      placement_(std::move(placement)),
      left_(std::max(0.0, seconds)) {}

int ServicePanel::secondsShown() const {
    return static_cast<int>(std::ceil(left_ - 1e-9));
}

bool ServicePanel::advance(double seconds) {
    if (left_ <= 0 || seconds <= 0) return false;
    left_ -= seconds;
    // Frame times are floats: a countdown within a tenth of a millisecond of its end is over.
    if (left_ < 1e-4) left_ = 0;
    return left_ <= 0;
}

}  // namespace snoozle
