#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Collision.hpp"

namespace snoozle {

class PhysicsBody;
class PhysicsWorld;

/// Remembers which collider pairs touch and turns the changes of each step into enter, stay
/// and exit callbacks for both parties. Pairs are keyed by the colliders' registration order,
/// so callbacks come in the same order on every run. Pairs, points and receiver lists live in
/// buffers kept from step to step, so a steady step allocates nothing.
class ContactTracker {
  public:
    /// A tracker for the contacts of world (kept by reference).
    explicit ContactTracker(const PhysicsWorld& world) : world_(world) {}
    /// Reads the world's contacts after a step and delivers the callbacks.
    void update();
    /// A collider leaves (disabled, destroyed, deactivated): its partners get exit at once
    /// (when report is set).
    void drop(const Collider& collider, bool report = true);
    /// Forgets everything without callbacks (the world goes away).
    void clear() { pairs_.clear(); }
    /// Number of touching pairs.
    size_t pairCount() const;
    /// The touching pairs' colliders (first registered first), in key order.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> touching() const;

  private:
    using Key = std::pair<uint64_t, uint64_t>;
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        Key key;
        Ref<Collider> a, b;  ///< a registered first
        bool trigger = false;
        bool live = true;  ///< false once a callback dropped one of its colliders
        Vec3 velocityA{0.0f}, velocityB{0.0f};
        uint32_t first = 0, count = 0;  ///< its points in points_ (as seen from a)
    };
    /// One manifold point before grouping, with what its pair needs.
    struct Sample {
        Key key;
        uint32_t order;  ///< keeps manifold order within a pair
        ContactPoint point;
        const PhysicsBody* first;
        const PhysicsBody* second;
    };
    void gather();
    void group();
    void collectExits();
    void deliver(const Pair& p, Phase phase);
    void sendTo(Collider& self, const Pair& p, Phase phase, bool selfIsA);
    void fillCollision(Collision& info, Collider& self, Collider& other, const Pair& p, Phase phase,
                       bool selfIsA) const;
    static void call(Component* c, Collider* partner, const Collision& info, bool trigger,
                     Phase phase);
    void compact();

    const PhysicsWorld& world_;
    std::vector<Pair> pairs_;     ///< touching now, sorted by key
    std::vector<Pair> previous_;  ///< scratch: last step's pairs
    std::vector<Pair> exits_;     ///< scratch: pairs that ended this step
    std::vector<Sample> samples_;
    std::vector<ContactPoint> points_;
    std::vector<Ref<Component>> receivers_;  ///< a stack: nested deliveries push above
    Collision info_;                         ///< reused for enter and stay
    bool delivering_ = false;
    bool dropped_ = false;  ///< some pair in pairs_ is no longer live
};

}  // namespace snoozle
