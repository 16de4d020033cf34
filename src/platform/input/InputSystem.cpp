/*
 * Each frame clears the previous frame's edges, drains the sources in the order they were added
 * into one event list, then applies each event to the pointer or the keys and hands it to the
 * observers.
 */
#include "platform/input/InputSystem.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Errors.hpp"
#include "platform/core/SystemRegistry.hpp"

namespace snoozle {

SNOOZLE_ENGINE_SYSTEM(InputSystem, 0);

InputSystem& InputSystem::current() {
    auto* s = Engine::current().system<InputSystem>();
    if (!s) throw NullReferenceError("the engine has no input system");
    return *s;
}

void InputSystem::addSource(std::shared_ptr<InputSource> source) {
    if (source) sources_.push_back(std::move(source));
}

void InputSystem::removeSource(const std::shared_ptr<InputSource>& source) {
    std::erase(sources_, source);
}

int InputSystem::addObserver(Observer observer) {
    observers_.emplace_back(nextObserver_, std::make_shared<const Observer>(std::move(observer)));
    return nextObserver_++;
}

void InputSystem::removeObserver(int id) {
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

void InputSystem::sampleInput() {
    pointer_.beginFrame();
    keys_.beginFrame();
    events_.clear();
    sourcesNow_.assign(sources_.begin(), sources_.end());
    for (auto& s : sourcesNow_)
        s->poll(events_);
    sourcesNow_.clear();  // holds no source past the frame
    // Copied after polling, so an observer added during a poll still gets this frame's events,
    // while one removed in the loop below is called until the frame's events run out.
    observersNow_.assign(observers_.begin(), observers_.end());
    for (const InputEvent& e : events_) {
        if (e.isPointer())
            pointer_.apply(e);
        else
            keys_.apply(e);
        // Runs after the event is applied, so observers read the state it produced.
        for (auto& [id, fn] : observersNow_)
            (*fn)(e);
    }
    observersNow_.clear();
}

}  // namespace snoozle
