#pragma once
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/input/InputQueue.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

class Engine;
class InputSystem;

/// The state a running script works on: the engine, the fixed frame time, the script's own
/// input queue and the counts of events already checked. Commands advance the game only
/// through frame(), so every limit and load check lives here.
class ScriptRun {
  public:
    /// Feeds input into the engine's input system for as long as the run lives.
    ScriptRun(Engine& engine, double frameTime, std::ostream& out);
    ~ScriptRun();
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    Engine& engine() { return engine_; }
    /// Fixed unscaled frame time of every frame the script runs.
    double frameTime() const { return frameTime_; }
    /// Where `log` writes.
    std::ostream& out() { return out_; }

    /// Runs one frame; throws ScriptError when the frame limit is reached or a scene fails
    /// to load in it.
    void frame();
    /// Runs n frames.
    void frames(int n);
    /// Frames that make up the given seconds at this run's frame time (nearest, at least 0);
    /// throws ScriptError when that is more frames than the frame counter holds.
    int framesFor(double seconds) const;
    /// Frames that make up seconds at frameTime (nearest, at least 0), or nothing when that is
    /// more than the frame counter holds.
    static std::optional<int> frameCount(double seconds, double frameTime);
    /// Frames run by this script so far.
    int framesRun() const { return framesRun_; }
    /// Unscaled seconds run by this script so far.
    double elapsed() const { return framesRun_ * frameTime_; }
    /// Stops the run with an error after this many frames in all.
    void setFrameLimit(std::optional<int> limit) { limit_ = limit; }

    /// Queues a pointer press at a screen point (fractions) for the next frame.
    void pointerDown(Vec2 fraction);
    /// Queues a pointer move to a screen point (fractions) for the next frame.
    void pointerMove(Vec2 fraction);
    /// Queues a pointer release for the next frame.
    void pointerUp();
    /// Queues a key press and release for the next frame.
    void key(const std::string& name);
    /// Where the script last put the pointer (fractions).
    Vec2 pointerFraction() const { return pointer_; }

    /// How many raisings of a named event the script has already accounted for.
    uint64_t& eventsSeen(const std::string& name) { return eventsSeen_[name]; }

  private:
    Engine& engine_;
    InputSystem& input_;
    double frameTime_;
    std::ostream& out_;
    std::shared_ptr<InputQueue> queue_ = std::make_shared<InputQueue>();
    Vec2 pointer_{0, 0};
    int framesRun_ = 0;
    std::optional<int> limit_;
    std::map<std::string, uint64_t> eventsSeen_;
};

}  // namespace snoozle
