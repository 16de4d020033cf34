/*
 * Moves control between nested coroutines and passes each wait on to the scheduler. Awaiting a
 * routine records the parent and jumps into the child; when the child ends, its final awaiter
 * jumps back. Both steps tell the scheduler which coroutine is innermost, so a later resume goes
 * straight there.
 */
#include "platform/core/Routine.hpp"

#include "platform/core/RoutineScheduler.hpp"

namespace snoozle {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    Handle parent = h.promise().continuation;
    // A root has no parent, so control returns to the scheduler's resume; the frame stays
    // suspended at its end, where done and the stored error can still be read.
    if (!parent) return std::noop_coroutine();
    RoutineScheduler::setInnermost(parent);
    return parent;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    handle_.promise().continuation = parent;
    RoutineScheduler::setInnermost(handle_);
    return handle_;
}

void Routine::await_resume() {
    if (!handle_) return;
    // The error lives in the frame, so it is copied out before the frame is destroyed.
    std::exception_ptr error = handle_.promise().error;
    handle_.destroy();
    handle_ = {};
    if (error) std::rethrow_exception(error);
}

void WaitSeconds::await_suspend(std::coroutine_handle<>) const {
    RoutineScheduler::waitSeconds(seconds, false);
}
void WaitRealSeconds::await_suspend(std::coroutine_handle<>) const {
    RoutineScheduler::waitSeconds(seconds, true);
}
void NextFrame::await_suspend(std::coroutine_handle<>) const {
    RoutineScheduler::waitKind(RoutineScheduler::WaitKind::NextFrame);
}
void EndOfFrame::await_suspend(std::coroutine_handle<>) const {
    RoutineScheduler::waitKind(RoutineScheduler::WaitKind::EndOfFrame);
}
void NextPhysicsStep::await_suspend(std::coroutine_handle<>) const {
    RoutineScheduler::waitKind(RoutineScheduler::WaitKind::PhysicsStep);
}
void WaitUntil::await_suspend(std::coroutine_handle<>) const {
    RoutineScheduler::waitCondition(condition);
}

}  // namespace snoozle
