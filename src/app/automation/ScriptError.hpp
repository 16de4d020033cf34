#pragma once
#include <stdexcept>
#include <string>

namespace snoozle {

/// Why a script cannot go on: a bad line, a failed expect, a scene that did not load. The
/// runner adds the file, line and text of the command that threw it.
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace snoozle
