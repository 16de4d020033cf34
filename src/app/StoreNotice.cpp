#include "app/StoreNotice.hpp"

#include <string_view>

namespace snoozle {

std::string StoreNotice::text(const std::vector<std::string>& problems, double now) {
    if (problems.size() > seen_) {
        seen_ = problems.size();
        // The store names itself for the log; the player reads what happened to the saves.
        constexpr std::string_view kPrefix = "KeyValueStore: ";
        std::string_view latest = problems.back();
        if (latest.starts_with(kPrefix)) latest.remove_prefix(kPrefix.size());
        shown_ = "Saving: " + std::string(latest);
        until_ = now + kSeconds;
    }
    return now < until_ ? shown_ : "";
}

}  // namespace snoozle
