#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/tween/TweenSlot.hpp"

namespace snoozle {

/// The engine's value-animation service. Tweens and sequences live in a pool of slots that is
/// reused, so a steady number of live tweens costs no allocation per frame; game code holds
/// them through Tween and Sequence handles, which go stale harmlessly. Top-level tweens update
/// in creation order in the tween step of the frame; a scene unload drops those of the old scene.
class TweenSystem : public EngineSystem {
  public:
    // The private render(key, pos) below draws one tween; the system's own render pass stays.
    using EngineSystem::render;
    TweenSystem();
    ~TweenSystem() override;

    /// The running engine's tween service; throws NullReferenceError when there is none.
    static TweenSystem& current();
    /// The running engine's tween service, or nullptr.
    static TweenSystem* running();

    /// Makes a tween (or, with TweenMode::Sequence, an empty sequence) that first updates in
    /// the next tween step. target (may be null) ties its life to an object.
    TweenKey create(TweenMode mode, TweenProperty property, const Object* target, float duration);
    /// The slot behind a key, or nullptr when the key is stale.
    TweenSlot* find(TweenKey key);
    /// The cold data behind a key, or nullptr when the key is stale.
    TweenExtras* extras(TweenKey key);
    /// Gives a tween its start value now, writing it to the target at once.
    void applyFrom(TweenKey key, const Vec4& value);

    /// Ends a tween. Without complete only its on-kill callback runs; with complete it first
    /// jumps to its end with the completion callbacks. A stale key does nothing.
    void kill(TweenKey key, bool complete = false);
    /// Jumps to the end (an endless tween: the end of its current pass) and finishes.
    void complete(TweenKey key);
    /// Kills every tween whose target is this object; returns how many.
    int killAll(const Object& target, bool complete = false);
    /// Kills every tween with this id; returns how many.
    int killById(int64_t id, bool complete = false);
    /// Drops every tween at once, with no callbacks at all.
    void clear();
    /// Number of live tweens and sequences (children of sequences included).
    int liveCount() const { return liveCount_; }
    /// Whether any live tween targets the object.
    bool isTweening(const Object& target) const;

    /// Whether child may go into sequence: both live, child top-level and not an ancestor.
    bool canNest(TweenKey sequence, TweenKey child) const;
    /// Places a child in a sequence's timeline at a time; front puts it before earlier
    /// elements in update order (prepend). Refuses children that are nested or would nest
    /// their own parent.
    bool insert(TweenKey sequence, double at, TweenKey child, bool front = false);
    /// Places a callback in a sequence's timeline.
    void insertCallback(TweenKey sequence, double at, std::function<void()> fn);
    /// Pushes every element of a sequence later by seconds (prepending).
    void shift(TweenKey sequence, double seconds);
    /// A tween's or sequence's full length: delay plus every pass (endless counts one pass).
    double lengthOf(TweenKey key) const;

    /// Advances every top-level tween by its frame time, in creation order.
    void updateTweens(Scene&) override;
    /// Kills the old scene's tweens without callbacks.
    void onSceneUnloaded(Scene& old) override;

  private:
    static bool belongsToOtherScene(const TweenSlot& s, const Scene& old);
    bool alive(TweenKey key) const;
    TweenKey keyOf(uint32_t index) const;
    void step(TweenKey key, double time);
    void advance(TweenKey key, double time);
    bool begin(TweenKey key);
    void render(TweenKey key, double pos);
    void renderSequence(TweenKey key, double pos);
    void playPass(TweenKey key, int pass, double local);
    void seek(TweenKey key, double from, double to);
    void seekElement(TweenKey key, size_t i, double from, double to);
    void rewind(TweenKey key);
    bool fire(TweenKey key, uint8_t bit);
    void runGuarded(const std::function<void()>& fn);
    void finish(TweenKey key);
    void release(uint32_t index);
    void recycle();
    bool contains(TweenKey sequence, TweenKey child) const;
    void compactOrder();
    template <class Match>
    int killMatching(Match match, bool complete);

    std::deque<TweenSlot> slots_;  // deques keep references stable while callbacks create
    std::deque<TweenExtras> extras_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> released_;  // recycled once no callback can still be running
    std::vector<TweenKey> order_;     // top-level tweens in creation order
    std::vector<TweenKey> scratch_;
    uint32_t serial_;
    int liveCount_ = 0;
    int depth_ = 0;
    bool orderDirty_ =
        false;  // order_ holds dead or nested entries  // > 0 while an update or a callback runs
};

}  // namespace snoozle
