#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace snoozle {

/// Service callbacks waiting for the main thread. Anything may post (an SDK thread too);
/// deliver() runs once a frame at the services' frame point and calls, in posting order, every
/// task whose delay has passed. A task posted with a delay of N frames runs at the (N+1)-th
/// delivery after it was posted, so never inside the frame that posted it. Tasks of one lane
/// (one backend) never overtake each other, whatever their delays.
class ServiceQueue {
  public:
    using Task = std::function<void()>;

    /// Queues a task of `lane`; `label` names it in error messages.
    void post(const void* lane, std::string label, Task task, int delayFrames = 0);
    /// Runs the tasks that are due (main thread). A task that throws is logged; the rest run.
    void deliver();
    /// Forgets every queued task of a lane (a backend going away).
    void drop(const void* lane);
    /// Number of queued tasks.
    size_t pending() const;
    /// Deliveries run so far.
    uint64_t deliveries() const;

  private:
    struct Item {
        uint64_t due;
        uint64_t seq;
        const void* lane;
        std::string label;
        Task task;
    };
    mutable std::mutex mutex_;
    std::vector<Item> items_;
    std::map<const void*, uint64_t> lastDue_;
    uint64_t tick_ = 0;
    uint64_t seq_ = 0;
};

}  // namespace snoozle
