/*
 * Steps the engine for a script, one fixed-length frame at a time, and feeds it the script's
 * input. The constructor hooks the run's queue into the current input system; the pointer and key
 * methods only push events onto that queue, which wait there for a later frame() call. That call
 * also enforces the frame limit and turns a failed scene load into a ScriptError.
 */
#include "app/automation/ScriptRun.hpp"

#include <cmath>
#include <limits>
#include <sstream>

#include "app/automation/ScriptError.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputSystem.hpp"

namespace snoozle {

ScriptRun::ScriptRun(Engine& engine, double frameTime, std::ostream& out)
    : engine_(engine), input_(InputSystem::current()), frameTime_(frameTime), out_(out) {
    input_.addSource(queue_);
    pointer_ = input_.pointer().fraction();
}

ScriptRun::~ScriptRun() {
    // The engine may be gone or its input system replaced by now, so input_ is used only once its
    // address matches the live system.
    if (Engine::exists() && engine_.system<InputSystem>() == &input_) input_.removeSource(queue_);
}

void ScriptRun::frame() {
    if (limit_ && framesRun_ >= *limit_)
        throw ScriptError("the run reached its limit of " + std::to_string(*limit_) +
                          " frames before the script ended");
    // Noted before the frame, so an error text counts only when a load was waiting as the frame
    // began.
    const bool loading = engine_.loadPending();
    engine_.frame(frameTime_);
    ++framesRun_;
    if (loading && !engine_.lastLoadError().empty()) throw ScriptError(engine_.lastLoadError());
}

void ScriptRun::frames(int n) {
    for (int i = 0; i < n; ++i)
        frame();
}

std::optional<int> ScriptRun::frameCount(double seconds, double frameTime) {
    // Half a second at 1/60 s gives 30 and 0.008 s gives 0; a NaN fails the comparison below and
    // returns nothing.
    const double frames = std::round(seconds / frameTime);
    // Compared as doubles: a count past the frame counter does not fit an int to round into.
    if (!(frames <= double(std::numeric_limits<int>::max()))) return std::nullopt;
    return std::max(0, static_cast<int>(frames));
}

int ScriptRun::framesFor(double seconds) const {
    if (auto n = frameCount(seconds, frameTime_)) return *n;
    std::ostringstream why;
    why << seconds << " s is more than " << std::numeric_limits<int>::max()
        << " frames at a frame time of " << frameTime_ << " s";
    throw ScriptError(why.str());
}

void ScriptRun::pointerDown(Vec2 fraction) {
    pointer_ = fraction;
    queue_->push(InputEvent::down(input_.toPixels(fraction)));
}

void ScriptRun::pointerMove(Vec2 fraction) {
    pointer_ = fraction;
    queue_->push(InputEvent::move(input_.toPixels(fraction)));
}

void ScriptRun::pointerUp() {
    queue_->push(InputEvent::up());
}

void ScriptRun::key(const std::string& name) {
    queue_->push(InputEvent::keyDown(name));
    queue_->push(InputEvent::keyUp(name));
}

}  // namespace snoozle
