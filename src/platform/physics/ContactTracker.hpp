#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/physics/Collision.hpp"

namespace snoozle {

class PhysicsWorld;

/// Remembers which collider pairs touch and turns the changes of each step into enter, stay
/// and exit callbacks for both parties. Pairs are keyed by the colliders' registration order,
/// so callbacks come in the same order on every run.
class ContactTracker {
  public:
    /// Reads the world's contacts after a step and delivers the callbacks.
    void update(const PhysicsWorld& world);
    /// A collider leaves (disabled, destroyed, deactivated): its partners get exit at once
    /// (when report is set).
    void drop(const Collider& collider, bool report = true);
    /// Forgets everything without callbacks (the world goes away).
    void clear() { pairs_.clear(); }
    /// Number of touching pairs.
    size_t pairCount() const { return pairs_.size(); }

  private:
    using Key = std::pair<uint64_t, uint64_t>;
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        Ref<Collider> a, b;  ///< a registered first
        bool trigger = false;
        Vec3 velocityA{0.0f}, velocityB{0.0f};
        std::vector<ContactPoint> points;  ///< as seen from a
    };
    struct Event {
        Key key;
        Phase phase;
        Pair pair;
    };
    std::map<Key, Pair> gather(const PhysicsWorld& world) const;
    void deliver(const Event& e);
    void sendTo(Collider& self, const Ref<Collider>& other, const Event& e, bool selfIsA);

    std::map<Key, Pair> pairs_;
};

}  // namespace snoozle
