#pragma once
#include <stdexcept>
#include <string>

namespace snoozle {

/// A service set-up that cannot be used (a broken remote-config file); the message names the
/// file first.
class ServiceError : public std::runtime_error {
  public:
    /// Builds "<file>: <reason>".
    ServiceError(const std::string& file, const std::string& reason)
        : std::runtime_error(file + ": " + reason) {}
};

}  // namespace snoozle
