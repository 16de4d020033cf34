#include "app/RunTracer.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle {
namespace {
// Loads and events of frame n happen while Time still reports the previous frame's count or
// this one's; both read as the frame being run.
uint64_t runningFrame(bool beforeBeginFrame) {
    return Time::frameCount() + (beforeBeginFrame ? 1 : 0);
}
}  // namespace

RunTracer::RunTracer(std::ostream& out) : out_(out) {
    listener_ = EventTrace::listen([this](std::string_view name) {
        out_ << "[frame " << runningFrame(false) << "] event " << name << "\n";
    });
}

RunTracer::~RunTracer() {
    EventTrace::unlisten(listener_);
}

void RunTracer::onSceneActivated(Scene& scene) {
    out_ << "[frame " << runningFrame(true) << "] scene " << scene.buildIndex() << " '"
         << scene.name() << "' loaded (" << scene.objectCount() << " objects)\n";
}

}  // namespace snoozle
