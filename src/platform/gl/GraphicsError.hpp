#pragma once
#include <stdexcept>
#include <string>

namespace snoozle {

/// A graphics resource that cannot be made: the message names what (a shader file, the GL
/// context) and why.
class GraphicsError : public std::runtime_error {
  public:
    /// Builds "<what>: <why>".
    GraphicsError(const std::string& what, const std::string& why)
        : std::runtime_error(what + ": " + why) {}
};

}  // namespace snoozle
