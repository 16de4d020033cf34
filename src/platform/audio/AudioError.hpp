#pragma once
#include <stdexcept>
#include <string>

namespace snoozle {

/// A sound file that cannot be read; the message starts with the file's path.
class AudioError : public std::runtime_error {
  public:
    /// Builds "<file>: <reason>".
    AudioError(const std::string& file, const std::string& reason)
        : std::runtime_error(file + ": " + reason) {}
};

}  // namespace snoozle
