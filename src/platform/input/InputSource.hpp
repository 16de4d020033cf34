#pragma once
#include <vector>

#include "platform/input/InputEvent.hpp"

namespace snoozle {

/// Where input comes from: the window's event loop, an automation script, a test. The input
/// system drains every source once per frame.
class InputSource {
  public:
    virtual ~InputSource() = default;
    /// Appends the events that arrived since the last call, oldest first.
    virtual void poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace snoozle
