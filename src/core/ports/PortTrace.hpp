#pragma once
#include <string_view>

namespace snoozle::port {

/// Posts "<service>.<operation>" to the event trace: a null operation was reached.
void trace(std::string_view service, std::string_view operation);
/// Posts "<service>.<operation> <argument>".
void trace(std::string_view service, std::string_view operation, std::string_view argument);

}  // namespace snoozle::port
