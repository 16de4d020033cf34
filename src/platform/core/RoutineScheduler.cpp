/*
 * Drives C++20 coroutines and delayed named calls for components, both stored as records that a
 * later pass picks up. start() runs a routine until it suspends; the wait it suspends on finds the
 * executing entry through gCurrent and notes there what it waits for. The frame, end-of-frame and
 * physics passes then resume entries whose wait is over, through resumeMatching() and resume().
 * Ending is split in two: finish() destroys the coroutine frame at once, while sweep() removes the
 * dead record later, when no routine is on the stack. Named calls follow the same pattern, marked
 * as dropped first and erased afterwards.
 */
#include "platform/core/RoutineScheduler.hpp"

#include <algorithm>
#include <cassert>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

namespace snoozle {

namespace {
// A small tolerance so that waits of whole frame multiples do not slip a frame on rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

namespace {
// The entry whose coroutine is executing right now (the loop is single-threaded).
thread_local void* gCurrent = nullptr;
}  // namespace

// Entries hold bare coroutine handles, which free nothing by themselves, so the frames have to be
// destroyed explicitly.
RoutineScheduler::~RoutineScheduler() { clear(); }

// An empty routine gives 0. Otherwise the entry is listed before its first resume, so the body can
// already be counted or stopped, and the id is returned even if the routine ended within this
// call; running() then says false.
RoutineId RoutineScheduler::start(Handle owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->root = routine.release();
    e->innermost = e->root;
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    resume(ref);
    return ref.id;
}

// The previous gCurrent is saved because a routine may start another one: once the inner resume
// returns, further waits of the outer routine must land on its own entry again. The kind is reset
// first, so a routine that suspends without registering a wait matches no pass.
void RoutineScheduler::resume(Entry& e) {
    void* previous = gCurrent;
    gCurrent = &e;
    e.running = true;
    e.kind = WaitKind::None;
    ++depth_;
    e.innermost.resume();
    --depth_;
    e.running = false;
    gCurrent = previous;
    // Completion is judged on the root, not on innermost, since a nested routine may end while the
    // outer one still has steps left.
    if (e.root.done()) {
        if (e.root.promise().error) {
            try {
                std::rethrow_exception(e.root.promise().error);
            } catch (const std::exception& ex) {
                Component* c = dynamic_cast<Component*>(Object::resolve(e.owner));
                Log::write(std::string("Routine of ") + (c ? c->typeInfo().name : "?") + " on '" +
                           (c ? c->name() : "?") + "' ended by error: " + ex.what());
            }
        }
        finish(e);
    } else if (e.stopped) {
        finish(e);
    }
}

// The done flag is set before the frame is destroyed, because destructors of the routine's locals
// run in destroy() and may call stop(), which then skips this entry.
void RoutineScheduler::finish(Entry& e) {
    if (e.done) return;
    e.done = true;
    // Destroying the root frame destroys any nested routine it was awaiting.
    if (e.root) e.root.destroy();
    e.root = {};
    e.innermost = {};
    e.condition = nullptr;
}

// A routine that stops itself is still executing, and a coroutine may only be destroyed while
// suspended. It is therefore just marked here, and resume() finishes it when control comes back.
void RoutineScheduler::stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e->id != id || e->done) continue;
        e->stopped = true;
        if (!e->running) finish(*e);
    }
}

void RoutineScheduler::stopOwner(Handle owner) {
    for (auto& e : entries_) {
        if (e->owner != owner || e->done) continue;
        e->stopped = true;
        if (!e->running) finish(*e);
    }
}

bool RoutineScheduler::running(RoutineId id) const {
    for (const auto& e : entries_)
        if (e->id == id) return !e->done && !e->stopped;
    return false;
}

// Finished entries stay in the list until the next sweep, so the size of entries_ would count too
// many.
size_t RoutineScheduler::count() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [](const auto& e) { return !e->done && !e->stopped; }));
}

template <class Due>
void RoutineScheduler::resumeMatching(const Due& due) {
    // Resume over a snapshot of ids so that routines started or re-armed now wait their turn.
    auto lease = snapshots_.lease();
    // The pointers survive growth of entries_, because each Entry has its own heap allocation and
    // only the owning pointers move.
    std::vector<Entry*>& snapshot = lease.list();
    for (auto& e : entries_) snapshot.push_back(e.get());
    size_t n = snapshot.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *snapshot[i];
        // Tested at each turn rather than when the snapshot is taken, as a routine resumed earlier
        // in the loop may have stopped this one.
        if (e.done || e.stopped || e.running) continue;
        if (due(e)) resume(e);
    }
    // With depth_ above zero this pass was called from inside a routine, whose own entry and any
    // outer snapshot must stay valid.
    if (depth_ == 0) sweep();
}

void RoutineScheduler::resumeFramePhase() {
    const uint64_t frame = Time::frameCount();
    const double now = Time::time();
    const double real = Time::realtimeSinceStartup();
    resumeMatching([&](Entry& e) {
        // A wait begun in this frame is held until a later one, which is what makes a wait of zero
        // seconds last until the next frame.
        if (e.frame >= frame) return false;
        switch (e.kind) {
            case WaitKind::Seconds: return now + kTimeSlack >= e.until;
            case WaitKind::RealSeconds: return real + kTimeSlack >= e.until;
            case WaitKind::NextFrame: return true;
            case WaitKind::Condition:
                try {
                    return e.condition && e.condition();
                } catch (const std::exception& ex) {
                    Log::write(std::string("Routine wait condition failed: ") + ex.what());
                    e.stopped = true;
                    finish(e);
                    return false;
                }
            default: return false;
        }
    });
}

void RoutineScheduler::resumeEndOfFrame() {
    const uint64_t frame = Time::frameCount();
    // Unlike the frame phase, this accepts waits begun in the current frame, since its end is
    // still to come.
    resumeMatching([&](Entry& e) { return e.kind == WaitKind::EndOfFrame && e.frame <= frame; });
}

void RoutineScheduler::resumePhysicsStep() {
    const uint64_t step = Time::physicsStepCount();
    resumeMatching([&](Entry& e) { return e.kind == WaitKind::PhysicsStep && e.step < step; });
}

void RoutineScheduler::sweep() {
    std::erase_if(entries_, [](const auto& e) { return e->done; });
    std::erase_if(invokes_, [](const Invoke& i) { return i.dropped; });
}

void RoutineScheduler::clear() {
    for (auto& e : entries_) finish(*e);
    entries_.clear();
    invokes_.clear();
}

// The deadline is absolute on the chosen clock. A 0.5 second wait begun at 2.0 is due at 2.5, and
// a frame at 2.4999995 already passes thanks to kTimeSlack.
void RoutineScheduler::waitSeconds(float seconds, bool real) {
    auto* e = static_cast<Entry*>(gCurrent);
    assert(e && "waits are only for routines started through a component");
    if (!e) return;
    e->kind = real ? WaitKind::RealSeconds : WaitKind::Seconds;
    e->until = (real ? Time::realtimeSinceStartup() : Time::time()) + double(seconds);
    e->frame = Time::frameCount();
}

void RoutineScheduler::waitKind(WaitKind kind) {
    auto* e = static_cast<Entry*>(gCurrent);
    assert(e && "waits are only for routines started through a component");
    if (!e) return;
    e->kind = kind;
    e->frame = Time::frameCount();
    e->step = Time::physicsStepCount();
}

void RoutineScheduler::waitCondition(std::function<bool()> condition) {
    waitKind(WaitKind::Condition);
    if (auto* e = static_cast<Entry*>(gCurrent)) e->condition = std::move(condition);
}

// Changes which handle the next resume() enters; root stays the same and keeps owning the whole
// chain.
void RoutineScheduler::setInnermost(std::coroutine_handle<> h) {
    if (auto* e = static_cast<Entry*>(gCurrent)) e->innermost = h;
}

void RoutineScheduler::invoke(Handle owner, std::string method, float delay, float rate) {
    Invoke i;
    i.owner = owner;
    i.method = std::move(method);
    i.at = Time::time() + double(delay);
    i.rate = rate;
    i.frame = Time::frameCount();
    i.seq = nextInvokeSeq_++;
    invokes_.push_back(std::move(i));
}

// Calls are only marked, not erased, because fireInvokes() walks the list by index and the called
// method may cancel calls.
void RoutineScheduler::cancelInvoke(Handle owner, std::string_view method) {
    for (Invoke& i : invokes_)
        if (i.owner == owner && (method.empty() || i.method == method)) i.dropped = true;
}

bool RoutineScheduler::isInvoking(Handle owner, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
        return !i.dropped && i.owner == owner && (method.empty() || i.method == method);
    });
}

void RoutineScheduler::fireInvokes() {
    const uint64_t frame = Time::frameCount();
    const double now = Time::time();
    size_t n = invokes_.size();  // calls scheduled while firing wait for a later frame
    for (size_t k = 0; k < n; ++k) {
        if (invokes_[k].dropped || invokes_[k].frame >= frame || now + kTimeSlack < invokes_[k].at)
            continue;
        // Copied because the called method may schedule another call, which can reallocate
        // invokes_ and leave a reference dangling.
        Invoke call = invokes_[k];
        auto* c = dynamic_cast<Component*>(Object::resolve(call.owner));
        if (!c) {
            invokes_[k].dropped = true;
            continue;
        }
        if (call.rate > 0) {
            // Advances from the planned time, not from now, so lateness does not add up: a call
            // due at 3.0 with rate 1 that fires at 3.02 is next due at 4.0. A call several periods
            // behind fires once per pass until it catches up.
            invokes_[k].at += call.rate;
        } else {
            // Dropped before the call is made, so a one-shot method sees itself as no longer
            // pending and may schedule itself again.
            invokes_[k].dropped = true;
        }
        try {
            if (!c->callByName(call.method))
                Log::write("Invoke: " + c->typeInfo().name + " has no operation named '" +
                           call.method + "'");
        } catch (const std::exception& ex) {
            Log::write("Invoke of " + c->typeInfo().name + "." + call.method + " on '" +
                       c->name() + "' failed: " + ex.what());
        }
    }
    if (depth_ == 0) std::erase_if(invokes_, [](const Invoke& i) { return i.dropped; });
}

}  // namespace snoozle
