/*
 * Runs tweens and sequences from a pool of slots with matching extras, addressed by keys that go
 * stale on release. Each frame the update walks the creation order and sends a new local time
 * through step and advance, which capture the start value, render and fire callbacks. A sequence
 * renders by moving a playhead over its elements and advancing its children along the same path.
 * Released slots are reset and reused only when depth_ is back at zero, since a callback stored in
 * them may still be running. Callbacks may end tweens, so keys are checked again after one has
 * run.
 */
#include "platform/tween/TweenSystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Errors.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SystemRegistry.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/TweenEvaluator.hpp"

namespace snoozle {
namespace {

// Serials start at 1, so an unset key (service 0) matches no service, and a key from an earlier
// service fails in a later one even if its index and generation fit.
uint32_t nextSerial() {
    static uint32_t serial = 0;
    return ++serial;
}

void logError(const char* where, const std::exception& e) {
    Log::write(std::string("Error in ") + where + ": " + e.what());
}

// Endless (negative) and zero loops both count as one pass, so a length multiplied by this stays
// finite and is not lost.
int passesOf(const TweenSlot& s) {
    return s.loops < 0 ? 1 : std::max(1, s.loops);
}

}  // namespace

SNOOZLE_ENGINE_SYSTEM(TweenSystem, 300);

TweenSystem::TweenSystem() : serial_(nextSerial()) {}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::current() {
    auto* s = running();
    if (!s) throw NullReferenceError("the engine has no tween service");
    return *s;
}

TweenSystem* TweenSystem::running() {
    return Engine::exists() ? Engine::current().system<TweenSystem>() : nullptr;
}

TweenKey TweenSystem::create(TweenMode mode, TweenProperty property, const Object* target,
                             float duration) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        extras_.emplace_back();
    }
    TweenSlot& s = slots_[index];
    // The generation has to survive the reset: release raised it, and falling back to the default
    // would let old keys match the new tween.
    const uint32_t generation = s.generation;
    s = TweenSlot{};
    s.generation = generation;
    s.live = true;
    s.mode = mode;
    s.property = property;
    s.duration = std::max(0.0f, duration);
    s.target = target ? target->handle() : Handle{};
    if (mode == TweenMode::ShakePosition || mode == TweenMode::ShakeRotation) s.ease = Ease::Linear;
    const TweenKey key = keyOf(index);
    order_.push_back(key);
    ++liveCount_;
    return key;
}

bool TweenSystem::alive(TweenKey key) const {
    return key.service == serial_ && key.index < slots_.size() &&
           slots_[key.index].generation == key.generation && slots_[key.index].live;
}

TweenKey TweenSystem::keyOf(uint32_t index) const {
    return TweenKey{index, slots_[index].generation, serial_};
}

TweenSlot* TweenSystem::find(TweenKey key) {
    return alive(key) ? &slots_[key.index] : nullptr;
}

TweenExtras* TweenSystem::extras(TweenKey key) {
    return alive(key) ? &extras_[key.index] : nullptr;
}

void TweenSystem::applyFrom(TweenKey key, const Vec4& value) {
    TweenSlot* s = find(key);
    if (!s) return;
    s->start = value;
    s->hasFrom = true;
    try {
        // A setter that throws here is only logged and the tween lives on with its start value
        // set, whereas a failure during an update ends the tween.
        TweenEvaluator::write(*s, extras_[key.index], value);
    } catch (const std::exception& e) {
        logError("tween from-value", e);
    }
}

// ---- frame update -------------------------------------------------------------------------

void TweenSystem::updateTweens(Scene&) {
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    ++depth_;
    // By index: callbacks may create tweens, which join the end of this same pass.
    for (size_t i = 0; i < order_.size(); ++i) {
        // A copy, because a callback that creates a tween can make order_ reallocate.
        const TweenKey key = order_[i];
        if (!alive(key)) continue;
        TweenSlot& s = slots_[key.index];
        if (s.nested || s.paused) continue;
        // A fresh tween takes a zero step, so it starts at its beginning however long the frame
        // was. Later zero steps are skipped: while scaled time stands still, only real-time tweens
        // move on.
        const double dt = s.fresh ? 0.0 : (s.realTime ? unscaled : scaled);
        if (!s.fresh && dt <= 0) continue;
        s.fresh = false;
        step(key, s.time + dt);
    }
    --depth_;
    // Entries are erased after the loop, as erasing during it would shift later tweens under the
    // index and skip some.
    compactOrder();
    recycle();
}

void TweenSystem::onSceneUnloaded(Scene& old) {
    // Tweens made for the incoming scene while it was being built stay; all others go.
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live && !belongsToOtherScene(slots_[i], old)) release(i);
    compactOrder();
}

// A tween whose target is unset, gone, or neither a component nor a game object belongs to no
// other scene, so it is dropped with the old one.
bool TweenSystem::belongsToOtherScene(const TweenSlot& s, const Scene& old) {
    const Object* target = Object::resolve(s.target);
    if (const auto* c = dynamic_cast<const Component*>(target)) return &c->scene() != &old;
    if (const auto* g = dynamic_cast<const GameObject*>(target)) return &g->scene() != &old;
    return false;
}

// Finishing happens here and not in advance. Sequence children go through advance alone, so they
// stay alive at their end and can be rewound or played backward.
void TweenSystem::step(TweenKey key, double time) {
    try {
        advance(key, time);
    } catch (const std::exception& e) {
        // A getter or setter that fails ends its tween, as a destroyed target would.
        logError("tween", e);
        if (alive(key)) release(key.index);
        return;
    }
    if (alive(key) && slots_[key.index].completed) finish(key);
}

void TweenSystem::advance(TweenKey key, double time) {
    TweenSlot& s = slots_[key.index];
    // An unset target means the tween is tied to no object. A target that was set but no longer
    // resolves ends the tween without callbacks.
    if (!s.target.unset() && !Object::resolve(s.target)) {
        release(key.index);
        return;
    }
    // The delay is tested only until the tween has begun. After a rewind, a time inside the delay
    // clamps to position 0 instead.
    if (!s.started) {
        if (time < s.delay) {
            s.time = time;
            return;
        }
        if (!begin(key)) return;
    }
    // A sequence of length 3 with 2 loops totals 6. An endless one never reaches its total, except
    // when its length is 0: then the total is 0 and it completes on its first render.
    const double total = s.mode == TweenMode::Sequence
                             ? (s.loops < 0 && extras_[key.index].length > 0
                                    ? std::numeric_limits<double>::infinity()
                                    : extras_[key.index].length * passesOf(s))
                             : TweenEvaluator::activeLength(s);
    const double pos = std::clamp(time - s.delay, 0.0, total);
    s.time = time;
    render(key, pos);
    if (!alive(key) || !fire(key, kTweenOnUpdate)) return;
    const bool done = pos >= total;
    // The flag makes on-complete fire once per arrival at the end. A sequence that moves a child
    // back before its end clears it, so the callback can fire again.
    if (done && !s.completed) {
        s.completed = true;
        fire(key, kTweenOnComplete);
    } else if (!done) {
        s.completed = false;
    }
}

// Returns false when on-start ended the tween. A rewind leaves started set, so a looping child
// keeps its first captured start value and does not fire on-start again.
bool TweenSystem::begin(TweenKey key) {
    TweenSlot& s = slots_[key.index];
    TweenExtras& x = extras_[key.index];
    s.started = true;
    if (s.mode == TweenMode::Sequence) {
        x.playhead = -1;
        x.pass = 0;
    } else {
        TweenEvaluator::capture(s, x);
    }
    return fire(key, kTweenOnStart);
}

void TweenSystem::render(TweenKey key, double pos) {
    if (slots_[key.index].mode == TweenMode::Sequence)
        renderSequence(key, pos);
    else
        TweenEvaluator::render(slots_[key.index], extras_[key.index], pos);
}

// ---- sequences ----------------------------------------------------------------------------

void TweenSystem::renderSequence(TweenKey key, double pos) {
    const TweenSlot& s = slots_[key.index];
    TweenExtras& x = extras_[key.index];
    const double length = x.length;
    // With no length there is nothing to divide by, but moving the playhead from -1 to 0 still
    // plays the elements placed at 0.
    if (length <= 0) {
        playPass(key, 0, 0);
        return;
    }
    const bool endless = s.loops < 0;
    int pass;
    double local;
    // The very end needs its own case: with length 2 and 3 loops, position 6 would divide to pass
    // 3, so it is held at pass 2, local 2. Position 5 gives pass 2, local 1.
    if (!endless && pos >= length * passesOf(s)) {
        pass = passesOf(s) - 1;
        local = length;
    } else {
        pass = static_cast<int>(pos / length);
        local = pos - length * pass;
    }
    // The old pass is played to its end first, so elements in its tail are not missed. A Yoyo
    // sequence then turns round where the playhead stands; other loop types rewind and start from
    // the front.
    if (pass != x.pass) {
        playPass(key, x.pass, length);
        if (!alive(key)) return;
        if (s.loopType != LoopType::Yoyo) rewind(key);
        x.pass = pass;
    }
    playPass(key, pass, local);
}

void TweenSystem::playPass(TweenKey key, int pass, double local) {
    TweenExtras& x = extras_[key.index];
    // Odd Yoyo passes run backward: with length 3, local time 1 in pass 1 puts the playhead at 2.
    const bool backward = slots_[key.index].loopType == LoopType::Yoyo && pass % 2 == 1;
    const double head = backward ? x.length - local : local;
    const double from = x.playhead;
    // Stored before the seek, so a callback that steps this same sequence goes on from here and
    // does not replay the stretch.
    x.playhead = head;
    seek(key, from, head);
}

void TweenSystem::seek(TweenKey key, double from, double to) {
    if (from == to) return;
    // Elements added by callbacks during the seek join from the next update.
    const size_t count = extras_[key.index].elements.size();
    // Backward seeks visit the elements in reverse, undoing them in the opposite order. Both loops
    // stop once a callback has ended the sequence.
    if (to > from) {
        for (size_t i = 0; i < count && alive(key); ++i)
            seekElement(key, i, from, to);
    } else {
        for (size_t i = count; i-- > 0 && alive(key);)
            seekElement(key, i, from, to);
    }
}

void TweenSystem::seekElement(TweenKey key, size_t i, double from, double to) {
    const SequenceElement& element = extras_[key.index].elements[i];
    const double start = element.start;
    const bool forward = to > from;
    if (element.child.generation == 0) {
        // The side the playhead comes from is excluded, so adjoining seeks do not fire a callback
        // twice: one at 1 fires going from 0.5 to 1, but not from 1 to 1.5.
        const bool crossed =
            forward ? (from < start && start <= to) : (to <= start && start < from);
        if (!crossed || !element.callback) return;
        // A copy: the callback may add to this sequence and move the element.
        const std::function<void()> fn = element.callback;
        ++depth_;
        runGuarded(fn);
        --depth_;
        return;
    }
    // Copied, as callbacks run by advance may add elements and leave the element reference
    // dangling.
    const TweenKey child = element.child;
    if (!alive(child)) return;
    const double length = lengthOf(child);
    const double end = start + length;
    const bool overlaps = forward ? (start <= to && end > from) : (start < from && end >= to);
    if (!overlaps) return;
    try {
        // Clamping lets a large step still land on the child's edge. For a child from 1 to 2,
        // seeking 0 to 3 advances it to 1, its end; seeking 3 to 0 takes it to 0, its start.
        advance(child, std::clamp(to - start, 0.0, length));
    } catch (const std::exception& e) {
        logError("tween", e);
        // Only the failing child is dropped; the sequence plays on.
        if (alive(child)) release(child.index);
    }
}

void TweenSystem::rewind(TweenKey key) {
    const std::vector<SequenceElement>& elements = extras_[key.index].elements;
    // Goes from last to first, so where children share a property the earliest one writes last and
    // its start value remains.
    for (size_t i = elements.size(); i-- > 0;) {
        const TweenKey child = elements[i].child;
        if (!alive(child)) continue;
        TweenSlot& c = slots_[child.index];
        if (c.started && c.mode == TweenMode::Sequence) rewind(child);
        // A child that has not started has no captured start value to put back.
        if (c.started && c.mode != TweenMode::Sequence) {
            try {
                TweenEvaluator::render(c, extras_[child.index], 0);
            } catch (const std::exception& e) {
                logError("tween", e);
            }
        }
        c.time = 0;
        c.completed = false;
    }
    extras_[key.index].playhead = -1;
    extras_[key.index].pass = 0;
}

bool TweenSystem::contains(TweenKey sequence, TweenKey child) const {
    if (!alive(sequence) || slots_[sequence.index].mode != TweenMode::Sequence) return false;
    for (const SequenceElement& e : extras_[sequence.index].elements) {
        if (e.child.generation == 0) continue;
        if (e.child.index == child.index && e.child.generation == child.generation) return true;
        if (contains(e.child, child)) return true;
    }
    return false;
}

bool TweenSystem::canNest(TweenKey sequence, TweenKey child) const {
    if (!alive(sequence) || !alive(child)) return false;
    if (sequence.index == child.index) return false;
    if (slots_[sequence.index].mode != TweenMode::Sequence) return false;
    // Taking only top-level children that do not already hold the sequence keeps the nesting a
    // tree. A cycle would make advance and release recurse without end.
    return !slots_[child.index].nested && !contains(child, sequence);
}

bool TweenSystem::insert(TweenKey sequence, double at, TweenKey child, bool front) {
    if (!canNest(sequence, child)) return false;
    TweenSlot& c = slots_[child.index];
    c.nested = true;
    // The nested flag takes the child out of the update at once; its entry in order_ goes at the
    // next compaction.
    orderDirty_ = true;
    c.fresh = false;
    c.time = 0;
    if (c.loops < 0) c.loops = 1;  // an endless child would never let the sequence go on
    TweenExtras& x = extras_[sequence.index];
    at = std::max(0.0, at);
    const SequenceElement element{at, child, {}};
    if (front)
        x.elements.insert(x.elements.begin(), element);
    else
        x.elements.push_back(element);
    x.lastStart = at;
    // The child's delay and loops are counted as they stand now: placed at 2 with delay 0.5,
    // duration 1 and 2 loops, it reaches to 4.5.
    x.length = std::max(x.length, at + lengthOf(child));
    return true;
}

void TweenSystem::insertCallback(TweenKey sequence, double at, std::function<void()> fn) {
    TweenExtras* x = extras(sequence);
    if (!x || slots_[sequence.index].mode != TweenMode::Sequence) return;
    at = std::max(0.0, at);
    x->elements.push_back(SequenceElement{at, TweenKey{}, std::move(fn)});
    // lastStart is left alone, so a later join lines up with the last child and not with this
    // callback.
    x->length = std::max(x->length, at);
}

void TweenSystem::shift(TweenKey sequence, double seconds) {
    TweenExtras* x = extras(sequence);
    if (!x || seconds <= 0) return;
    for (SequenceElement& e : x->elements)
        e.start += seconds;
    // Length and lastStart move along with the elements, so later appends and joins keep their
    // places relative to them.
    x->length += seconds;
    x->lastStart += seconds;
}

double TweenSystem::lengthOf(TweenKey key) const {
    if (!alive(key)) return 0;
    const TweenSlot& s = slots_[key.index];
    const double pass = s.mode == TweenMode::Sequence ? extras_[key.index].length : s.duration;
    // The delay counts once, not per pass: delay 1, duration 2 and 3 loops give 7.
    return s.delay + pass * passesOf(s);
}

// ---- control ------------------------------------------------------------------------------

void TweenSystem::kill(TweenKey key, bool complete) {
    if (!alive(key)) return;
    if (complete)
        this->complete(key);
    else
        finish(key);
}

void TweenSystem::complete(TweenKey key) {
    if (!alive(key)) return;
    TweenSlot& s = slots_[key.index];
    if (s.loops < 0) {
        // An endless tween ends with the pass it is in.
        const double pass =
            s.mode == TweenMode::Sequence ? extras_[key.index].length : double{s.duration};
        const double pos = std::max(0.0, s.time - s.delay);
        // A finite loop count gives step an end to reach: with passes of 2 seconds and position 5,
        // loops becomes 3 and the end lies at 6.
        s.loops = pass > 0 ? static_cast<int>(pos / pass) + 1 : 1;
    }
    ++depth_;
    step(key, lengthOf(key));
    --depth_;
    if (alive(key)) finish(key);
    if (depth_ == 0) recycle();
}

// The tween is still live while on-kill runs, so its handle works there. If the callback has
// already ended it, there is nothing left to release.
void TweenSystem::finish(TweenKey key) {
    if (fire(key, kTweenOnKill)) release(key.index);
}

template <class Match>
int TweenSystem::killMatching(Match match, bool complete) {
    // Keys are gathered first because callbacks run by kill can create or end tweens. Those
    // already gone at their turn, such as children of a killed sequence, are not counted.
    std::vector<TweenKey> doomed;
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live && match(slots_[i])) doomed.push_back(keyOf(i));
    int killed = 0;
    for (const TweenKey& key : doomed) {
        if (!alive(key)) continue;
        kill(key, complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::killAll(const Object& target, bool complete) {
    const Handle h = target.handle();
    return killMatching([h](const TweenSlot& s) { return s.target == h; }, complete);
}

int TweenSystem::killById(int64_t id, bool complete) {
    return killMatching([id](const TweenSlot& s) { return s.id == id; }, complete);
}

bool TweenSystem::isTweening(const Object& target) const {
    const Handle h = target.handle();
    return std::any_of(slots_.begin(), slots_.end(),
                       [h](const TweenSlot& s) { return s.live && s.target == h; });
}

void TweenSystem::clear() {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live) release(i);
    order_.clear();
}

// ---- slots and callbacks ------------------------------------------------------------------

bool TweenSystem::fire(TweenKey key, uint8_t bit) {
    // Without the callback nothing can have ended the tween, so the cold data stays untouched.
    // Otherwise the result tells whether the tween outlived its callback, and callers stop on
    // false.
    if (!(slots_[key.index].callbacks & bit)) return true;
    const TweenExtras& x = extras_[key.index];
    const std::function<void()>& fn = bit == kTweenOnStart      ? x.onStart
                                      : bit == kTweenOnUpdate   ? x.onUpdate
                                      : bit == kTweenOnComplete ? x.onComplete
                                                                : x.onKill;
    // The slot's callbacks stay in place while depth_ > 0, even if this one kills its tween.
    ++depth_;
    runGuarded(fn);
    --depth_;
    if (depth_ == 0) recycle();
    return alive(key);
}

// A callback that throws a standard exception is logged and its tween carries on, and the caller
// still gets to lower depth_.
void TweenSystem::runGuarded(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        logError("tween callback", e);
    }
}

void TweenSystem::release(uint32_t index) {
    TweenSlot& s = slots_[index];
    if (!s.live) return;
    s.live = false;
    // Raising the generation makes existing keys stale at once, before the slot is reused.
    ++s.generation;
    --liveCount_;
    // Children cannot outlive their sequence, as the update does not drive nested tweens. Callback
    // elements have an unset key and fail the alive test.
    if (s.mode == TweenMode::Sequence)
        for (const SequenceElement& e : extras_[index].elements)
            if (alive(e.child)) release(e.child.index);
    released_.push_back(index);
    orderDirty_ = true;
    if (depth_ == 0) recycle();
}

// An index reaches free_ only here, so create cannot hand out a slot that an outer call is still
// reading. Call it only with depth_ at zero, since the reset destroys the stored callbacks.
void TweenSystem::recycle() {
    for (uint32_t index : released_) {
        extras_[index].reset();
        free_.push_back(index);
    }
    released_.clear();
}

void TweenSystem::compactOrder() {
    if (!orderDirty_) return;
    orderDirty_ = false;
    // Erasing keeps the remaining entries in their order, which the update relies on to run tweens
    // as they were created.
    std::erase_if(order_,
                  [this](const TweenKey& k) { return !alive(k) || slots_[k.index].nested; });
}

}  // namespace snoozle
