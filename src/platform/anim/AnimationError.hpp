#pragma once
#include <stdexcept>
#include <string>

namespace snoozle {

/// A broken animation asset; the message names the file and the JSON path.
class AnimationError : public std::runtime_error {
  public:
    /// Builds "<where>: <what>".
    AnimationError(const std::string& where, const std::string& what)
        : std::runtime_error(where + ": " + what) {}
};

}  // namespace snoozle
