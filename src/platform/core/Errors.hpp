#pragma once
#include <stdexcept>
#include <string>

namespace snoozle {

/// Thrown when code dereferences a handle whose target is destroyed or was never set.
class NullReferenceError : public std::runtime_error {
public:
    /// Names the type that was expected behind the handle.
    explicit NullReferenceError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace snoozle
