#pragma once
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace snoozle {

/// Thrown when code dereferences a handle whose target is destroyed or was never set.
class NullReferenceError : public std::runtime_error {
public:
    /// Names the type that was expected behind the handle.
    explicit NullReferenceError(const std::string& what) : std::runtime_error(what) {}
};

/// The readable name of a type ("snoozle::Rigidbody"), for error and log lines.
std::string readableTypeName(const std::type_info& type);

}  // namespace snoozle
