/*
 * Ties each backend to a shared queue, using its own address as the lane.
 */
#include "platform/services/ServiceBackend.hpp"

namespace snoozle {

ServiceBackend::ServiceBackend() : queue_(std::make_shared<ServiceQueue>()) {}

ServiceBackend::~ServiceBackend() {
    // Queued tasks may capture this backend, so they must not outlive it.
    queue_->drop(this);
}

void ServiceBackend::attach(std::shared_ptr<ServiceQueue> queue) {
    if (!queue || queue == queue_) return;
    queue_->drop(this);
    queue_ = std::move(queue);
}

void ServiceBackend::post(std::string label, std::function<void()> task, int delayFrames) {
    queue_->post(this, std::move(label), std::move(task), delayFrames);
}

}  // namespace snoozle
