#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ServicePanel.hpp"
#include "platform/services/ServiceQueue.hpp"

namespace snoozle {

/// What every service backend shares: the queue its callbacks go through, a once-a-frame
/// advance, and the full-screen panel it may be showing. A backend starts with a queue of its
/// own; the services system attaches the engine's queue when it installs the backend.
class ServiceBackend {
  public:
    ServiceBackend();
    virtual ~ServiceBackend();
    ServiceBackend(const ServiceBackend&) = delete;
    ServiceBackend& operator=(const ServiceBackend&) = delete;

    /// Sends this backend's future callbacks through `queue` (queued ones move too late: they
    /// are dropped).
    void attach(std::shared_ptr<ServiceQueue> queue);
    /// The queue callbacks go through.
    ServiceQueue& queue() { return *queue_; }
    /// Called once a frame with the unscaled frame time, before the queue delivers.
    virtual void advance(double /*seconds*/) {}
    /// The full-screen panel this backend shows now, or nullptr.
    virtual const ServicePanel* panel() const { return nullptr; }
    /// The panel's close button; false when there is no panel or the button is not enabled.
    virtual bool pressClose() { return false; }

  protected:
    /// Queues a callback for the main thread, `delayFrames` frames later (see ServiceQueue).
    void post(std::string label, std::function<void()> task, int delayFrames = 0);

  private:
    std::shared_ptr<ServiceQueue> queue_;
};

}  // namespace snoozle
