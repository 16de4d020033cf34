#include "app/LogRoute.hpp"

#include "platform/core/Log.hpp"

namespace snoozle {

LogRoute::LogRoute(bool verbose, std::ostream& out) : was_(Log::enabled()) {
    Log::setEnabled(verbose);
    // The sink holds a reference, so out must outlive this object.
    if (verbose) Log::setSink([&out](std::string_view line) { out << line << "\n"; });
}

LogRoute::~LogRoute() {
    // Empties the sink; only the switch is restored.
    Log::setSink({});
    Log::setEnabled(was_);
}

}  // namespace snoozle
