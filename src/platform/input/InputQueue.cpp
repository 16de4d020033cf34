/*
 * Hands queued events over in push order, then empties the queue.
 */
#include "platform/input/InputQueue.hpp"

namespace snoozle {

void InputQueue::poll(std::vector<InputEvent>& out) {
    for (auto& e : events_)
        out.push_back(std::move(e));
    events_.clear();
}

}  // namespace snoozle
