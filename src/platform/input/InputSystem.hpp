#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/input/Keys.hpp"
#include "platform/input/Pointer.hpp"

namespace snoozle {

/// Samples the pointer and the keys once per frame, in the input step, from every input
/// source, so that all code of one frame sees the same input. It lives as long as the engine:
/// the screen size and the pressed state survive scene loads.
class InputSystem : public EngineSystem {
  public:
    /// Called with each event as the input step applies it (recording, traces).
    using Observer = std::function<void(const InputEvent&)>;

    /// The running engine's input system; throws NullReferenceError when there is none.
    static InputSystem& current();

    /// This frame's pointer.
    const Pointer& pointer() const { return pointer_; }
    /// This frame's keys.
    const Keys& keys() const { return keys_; }
    /// Screen size in pixels (540 x 960 until set).
    Vec2 screenSize() const { return pointer_.screenSize(); }
    /// Sets the screen size in pixels.
    void setScreenSize(Vec2 pixels) { pointer_.setScreenSize(pixels); }
    /// Screen fractions (origin bottom left) to pixels.
    Vec2 toPixels(Vec2 fraction) const { return fraction * screenSize(); }

    /// Adds a source that is drained every frame, after the sources added before it.
    void addSource(std::shared_ptr<InputSource> source);
    /// Removes a source; its undrained events are dropped.
    void removeSource(const std::shared_ptr<InputSource>& source);
    /// Adds an observer; returns its id for removeObserver.
    int addObserver(Observer observer);
    /// Removes an observer by id.
    void removeObserver(int id);

    void sampleInput() override;

  private:
    Pointer pointer_;
    Keys keys_;
    std::vector<std::shared_ptr<InputSource>> sources_;
    // Observers sit behind shared pointers so the per-frame snapshot copies no functions.
    std::vector<std::pair<int, std::shared_ptr<const Observer>>> observers_;
    // Snapshots, so that a source or observer may remove itself while it runs; kept for room.
    std::vector<std::shared_ptr<InputSource>> sourcesNow_;
    std::vector<std::pair<int, std::shared_ptr<const Observer>>> observersNow_;
    std::vector<InputEvent> events_;
    int nextObserver_ = 1;
};

}  // namespace snoozle
