/*
 * Holds tasks from any thread under one mutex and runs those due on each delivery. tick_ counts
 * deliveries and acts as the clock that due times are measured in.
 */
#include "platform/services/ServiceQueue.hpp"

#include <algorithm>
#include <exception>

#include "platform/core/Log.hpp"

namespace snoozle {

void ServiceQueue::post(const void* lane, std::string label, Task task, int delayFrames) {
    std::lock_guard lock(mutex_);
    uint64_t due = tick_ + 1 + static_cast<uint64_t>(std::max(0, delayFrames));
    // A task is never due before the previous one in its lane. At tick 5, a delay of 3 gives 9; a
    // second task with no delay would be due at 6 but is raised to 9.
    uint64_t& last = lastDue_[lane];
    due = std::max(due, last);
    last = due;
    items_.push_back({due, seq_++, lane, std::move(label), std::move(task)});
}

void ServiceQueue::deliver() {
    std::vector<Item> due;
    {
        std::lock_guard lock(mutex_);
        ++tick_;
        auto split = std::stable_partition(items_.begin(), items_.end(),
                                           [&](const Item& i) { return i.due <= tick_; });
        due.assign(std::make_move_iterator(items_.begin()), std::make_move_iterator(split));
        items_.erase(items_.begin(), split);
    }
    // seq breaks ties, so tasks due together run in posting order.
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // Outside the lock: a handler may post follow-up tasks (they wait for the next delivery).
    for (Item& item : due) {
        try {
            item.task();
        } catch (const std::exception& e) {
            Log::write("Error in service event " + item.label + ": " + e.what());
        }
    }
}

void ServiceQueue::drop(const void* lane) {
    std::lock_guard lock(mutex_);
    std::erase_if(items_, [&](const Item& i) { return i.lane == lane; });
    // Without this, a new lane at the same address would inherit the old due time.
    lastDue_.erase(lane);
}

size_t ServiceQueue::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

uint64_t ServiceQueue::deliveries() const {
    std::lock_guard lock(mutex_);
    return tick_;
}

}  // namespace snoozle
