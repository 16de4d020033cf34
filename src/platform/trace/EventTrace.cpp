/*
 * Keeps one process-wide table of event counts and a list of listeners, both created on first use;
 * post updates the count before it calls anyone, so a listener that asks for it sees the new
 * number.
 */
#include "platform/trace/EventTrace.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace snoozle {
namespace {
struct Trace {
    std::map<std::string, uint64_t, std::less<>> counts;
    std::vector<std::pair<int, EventTrace::Listener>> listeners;
    int next = 1;
};
Trace& trace() {
    static Trace t;
    return t;
}
}  // namespace

void EventTrace::post(std::string_view name) {
    auto it = trace().counts.find(name);
    if (it == trace().counts.end())
        trace().counts.emplace(std::string(name), 1);
    else
        ++it->second;
    // The loop runs over a copy, so a listener may call listen or unlisten without breaking the
    // iteration; one removed midway still gets this event.
    auto listeners = trace().listeners;
    for (auto& [id, fn] : listeners)
        fn(name);
}

uint64_t EventTrace::count(std::string_view name) {
    auto it = trace().counts.find(name);
    return it == trace().counts.end() ? 0 : it->second;
}

void EventTrace::clear() {
    trace().counts.clear();
}

int EventTrace::listen(Listener listener) {
    trace().listeners.emplace_back(trace().next, std::move(listener));
    return trace().next++;
}

void EventTrace::unlisten(int id) {
    std::erase_if(trace().listeners, [id](const auto& l) { return l.first == id; });
}

}  // namespace snoozle
