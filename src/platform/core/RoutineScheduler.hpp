#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/SnapshotPool.hpp"

namespace snoozle {

/// Runs the routines and delayed named calls of one scene.
class RoutineScheduler {
public:
    enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, PhysicsStep, Condition };

    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine for owner and runs it up to its first wait.
    RoutineId start(Handle owner, Routine routine);
    /// Stops one routine; harmless when it has ended.
    void stop(RoutineId id);
    /// Stops every routine of owner.
    void stopOwner(Handle owner);
    /// Whether a routine is still running.
    bool running(RoutineId id) const;
    /// Number of running routines.
    size_t count() const;
    /// Resumes routines waiting on seconds, the next frame or a condition.
    void resumeFramePhase();
    /// Resumes routines waiting for the end of the frame.
    void resumeEndOfFrame();
    /// Resumes routines waiting for a physics step.
    void resumePhysicsStep();
    /// Stops everything and drops every pending call.
    void clear();

    /// Schedules a named call on owner after delay (and then every rate seconds if rate > 0).
    void invoke(Handle owner, std::string method, float delay, float rate);
    /// Drops pending calls of owner (of one method, or all when method is empty).
    void cancelInvoke(Handle owner, std::string_view method);
    /// Whether owner has a pending call (of one method, or any when method is empty).
    bool isInvoking(Handle owner, std::string_view method) const;
    /// Fires the named calls that are due.
    void fireInvokes();

    // Used by the wait awaitables while a routine of this scheduler runs.
    static void waitSeconds(float seconds, bool real);
    static void waitKind(WaitKind kind);
    static void waitCondition(std::function<bool()> condition);
    static void setInnermost(std::coroutine_handle<> h);

private:
    struct Entry {
        RoutineId id = 0;
        Handle owner;
        Routine::Handle root;
        std::coroutine_handle<> innermost;
        WaitKind kind = WaitKind::None;
        double until = 0;
        uint64_t frame = 0;  ///< frame in which the wait began
        uint64_t step = 0;   ///< physics step count when the wait began
        std::function<bool()> condition;
        bool running = false;
        bool stopped = false;
        bool done = false;
    };

    struct Invoke {
        Handle owner;
        std::string method;
        double at = 0;
        float rate = 0;
        uint64_t frame = 0;
        uint64_t seq = 0;
        bool dropped = false;
    };
    void resume(Entry& e);
    void finish(Entry& e);
    template <class Due>
    void resumeMatching(const Due& due);
    void sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    SnapshotPool<Entry*> snapshots_;  ///< for resumeMatching
    std::vector<Invoke> invokes_;
    RoutineId nextId_ = 1;
    uint64_t nextInvokeSeq_ = 1;
    int depth_ = 0;
};

}  // namespace snoozle
