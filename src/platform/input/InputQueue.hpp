#pragma once
#include <vector>

#include "platform/input/InputSource.hpp"

namespace snoozle {

/// An input source that others push events into; the next frame's input step takes them all.
class InputQueue : public InputSource {
  public:
    /// Adds an event for the next frame.
    void push(InputEvent event) { events_.push_back(std::move(event)); }
    /// Number of events waiting.
    size_t size() const { return events_.size(); }
    void poll(std::vector<InputEvent>& out) override;

  private:
    std::vector<InputEvent> events_;
};

}  // namespace snoozle
