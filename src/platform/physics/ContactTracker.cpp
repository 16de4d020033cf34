/*
 * Turns the contact points Bullet holds after a step into enter, stay and exit callbacks. An
 * update moves the last pairs to previous_, samples the manifolds, groups the sorted samples into
 * pairs and compares the two lists by key. Callbacks may remove colliders while the lists are
 * being walked, so a removed pair is only marked as not live and is erased once delivery has
 * ended. All pairs share one point array and refer to it by range.
 */
#include "platform/physics/ContactTracker.hpp"

#include <algorithm>

#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace snoozle {
namespace {
using bullet::toVec;

// For a rigid body this is the velocity saved before the step, because the solver has already
// altered the current one when contacts are read.
Vec3 velocityOf(const PhysicsBody& b) {
    if (b.rigidbody()) return b.preVelocity;
    if (b.follow && b.follow->isActiveAndEnabled()) return b.follow->velocity();
    return Vec3(0.0f);
}

// The phase picks the column in the order of ContactTracker::Phase, so (true, 2) gives
// "triggerExit".
const char* callbackName(bool trigger, int phase) {
    static const char* const names[2][3] = {{"collisionEnter", "collisionStay", "collisionExit"},
                                            {"triggerEnter", "triggerStay", "triggerExit"}};
    return names[trigger ? 1 : 0][phase];
}
}  // namespace

// Dropped pairs can linger in the list during delivery, so the size of pairs_ could be too high.
size_t ContactTracker::pairCount() const {
    return size_t(
        std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.live; }));
}

std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ContactTracker::touching() const {
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> out;
    for (const Pair& p : pairs_)
        if (p.live) out.emplace_back(p.a, p.b);
    return out;
}

void ContactTracker::gather() {
    samples_.clear();
    const btDispatcher& d = *world_.dynamics().getDispatcher();
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = const_cast<btDispatcher&>(d).getManifoldByIndexInternal(i);
        auto* b0 = static_cast<const PhysicsBody*>(m->getBody0()->getUserPointer());
        auto* b1 = static_cast<const PhysicsBody*>(m->getBody1()->getUserPointer());
        if (!b0 || !b1) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet also keeps points whose surfaces are still apart; a gap wider than the slop
            // is not a touch.
            if (pt.getDistance() > PhysicsWorld::kContactSlop) continue;
            Collider* c0 = b0->colliderAt(pt.m_index0);
            Collider* c1 = b1->colliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !world_.pairAllowed(*c0, *c1)) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vec3 normal = toVec(pt.m_normalWorldOnB);
            const PhysicsBody* first = b0;
            const PhysicsBody* second = b1;
            // The lower serial goes first, so a pair has one key whichever way round Bullet holds
            // it: serials 7 and 3 give (3, 7). The normal flips along with the swap and keeps
            // pointing towards the first collider.
            if (c0->serial() > c1->serial()) {
                std::swap(c0, c1);
                std::swap(first, second);
                normal = -normal;
            }
            Vec3 mid = (toVec(pt.getPositionWorldOnA()) + toVec(pt.getPositionWorldOnB())) * 0.5f;
            samples_.push_back({{c0->serial(), c1->serial()},
                                uint32_t(samples_.size()),
                                {mid, normal, pt.getDistance(), c0, c1},
                                first,
                                second});
        }
    }
}

void ContactTracker::group() {
    // Two colliders can have samples spread over the list, and sorting brings them together.
    // std::sort is not stable, so order breaks ties.
    std::sort(samples_.begin(), samples_.end(), [](const Sample& x, const Sample& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    pairs_.clear();
    points_.clear();
    for (const Sample& s : samples_) {
        if (pairs_.empty() || pairs_.back().key != s.key) {
            Pair& p = pairs_.emplace_back();
            p.key = s.key;
            p.a = s.point.thisCollider;
            p.b = s.point.otherCollider;
            p.trigger = s.point.thisCollider->isTrigger() || s.point.otherCollider->isTrigger();
            p.velocityA = velocityOf(*s.first);
            p.velocityB = velocityOf(*s.second);
            // The range starts where the shared array ends now: pairs with 2 and 3 points get
            // first 0 and 2.
            p.first = uint32_t(points_.size());
        }
        points_.push_back(s.point);
        ++pairs_.back().count;
    }
}

// Both lists are sorted by key: one walk finds the pairs of last step that no longer touch.
void ContactTracker::collectExits() {
    exits_.clear();
    auto now = pairs_.begin();
    for (const Pair& old : previous_) {
        if (!old.live) continue;
        // The cursor never moves back. With old keys (1,2) and (1,5) and only (1,5) now, (1,2) is
        // an exit and the cursor waits at (1,5) for the next one.
        while (now != pairs_.end() && now->key < old.key)
            ++now;
        if (now == pairs_.end() || now->key != old.key) exits_.push_back(old);
    }
}

void ContactTracker::update() {
    compact();
    std::swap(pairs_, previous_);
    gather();
    group();
    collectExits();
    // While this is set, compact() erases nothing, so the indices and references used below
    // survive a drop made by a callback.
    delivering_ = true;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        // A callback earlier in this list may have removed a collider of a later pair.
        if (!pairs_[i].live) continue;
        const auto old = std::lower_bound(previous_.begin(), previous_.end(), pairs_[i].key,
                                          [](const Pair& p, const Key& k) { return p.key < k; });
        const bool stays = old != previous_.end() && old->key == pairs_[i].key && old->live;
        deliver(pairs_[i], stays ? Phase::Stay : Phase::Enter);
    }
    for (size_t i = 0; i < exits_.size(); ++i)
        deliver(exits_[i], Phase::Exit);
    delivering_ = false;
    // Pairs dropped by callbacks must go before the next step, or they would be compared as last
    // step's contacts.
    compact();
}

void ContactTracker::compact() {
    if (delivering_ || !dropped_) return;
    // Erasing keeps the order, so the list stays sorted for the next binary search.
    std::erase_if(pairs_, [](const Pair& p) { return !p.live; });
    dropped_ = false;
}

// The collider must still have its serial here, since its pairs are found by it.
void ContactTracker::drop(const Collider& collider, bool report) {
    const uint64_t s = collider.serial();
    std::vector<Pair> ended;  // only when a collider leaves, never in a steady step
    for (Pair& p : pairs_)
        if (p.live && (p.key.first == s || p.key.second == s)) {
            // All pairs are marked before any callback runs, so a nested drop of the same collider
            // finds none left and no exit is sent twice.
            p.live = false;
            dropped_ = true;
            ended.push_back(p);
        }
    compact();
    if (report)
        for (const Pair& p : ended)
            deliver(p, Phase::Exit);
}

void ContactTracker::deliver(const Pair& p, Phase phase) {
    if (Collider* a = p.a.get()) sendTo(*a, p, phase, true);
    // The second reference is read only after the first side's callbacks, which may have destroyed
    // that collider.
    if (Collider* b = p.b.get()) sendTo(*b, p, phase, false);
}

void ContactTracker::fillCollision(Collision& info, Collider& self, Collider& other, const Pair& p,
                                   Phase phase, bool selfIsA) const {
    info.collider = &other;
    info.gameObject = &other.gameObject();
    info.rigidbody = world_.attachedBody(other);
    info.thisCollider = &self;
    // Other minus self: if a moves at 2 along x and b at -1, a receives -3 and b receives 3.
    info.relativeVelocity = selfIsA ? p.velocityB - p.velocityA : p.velocityA - p.velocityB;
    info.contacts.clear();  // keeps its capacity
    if (phase == Phase::Exit) return;
    info.contacts.insert(info.contacts.end(), points_.begin() + p.first,
                         points_.begin() + p.first + p.count);
    // Points are stored as seen from a, so b's copy needs its normals and colliders turned round.
    if (!selfIsA)
        for (ContactPoint& pt : info.contacts) {
            pt.normal = -pt.normal;
            std::swap(pt.thisCollider, pt.otherCollider);
        }
}

void ContactTracker::sendTo(Collider& self, const Pair& p, Phase phase, bool selfIsA) {
    const Ref<Collider>& other = selfIsA ? p.b : p.a;
    Collider* o = other.get();
    if (!o) return;
    // Exits carry no points, and a drop inside a callback only delivers exits: they get their
    // own record and the shared one stays intact.
    Collision exitInfo;
    Collision& info = phase == Phase::Exit ? exitInfo : info_;
    // Trigger callbacks take only the partner, so their record counts as filled from the start.
    bool filled = p.trigger;
    GameObject* own = &self.gameObject();
    Rigidbody* rb = world_.attachedBody(self);
    // A collider on a child object reports to its own object and then to the body's; when both are
    // the same object, it is told once.
    GameObject* targets[2] = {own, rb && &rb->gameObject() != own ? &rb->gameObject() : nullptr};
    const unsigned wanted = p.trigger ? kTriggerCallback : kCollisionCallback;
    for (GameObject* go : targets) {
        if (!go || !go->activeInHierarchy()) continue;
        // Receivers go on a stack, so that a callback that drops a collider can deliver inside.
        const size_t base = receivers_.size();
        for (const auto& c : go->components())
            if (c->typeInfo().callbacks & wanted) receivers_.emplace_back(c.get());
        // The record is built once, and only if somebody receives it.
        if (!filled && receivers_.size() > base) {
            fillCollision(info, self, *o, p, phase, selfIsA);
            filled = true;
        }
        // An index is used because a nested delivery can grow the vector and move its elements.
        // Both references are read again for each call, as an earlier receiver may have destroyed
        // either one.
        for (size_t i = base; i < receivers_.size(); ++i)
            call(receivers_[i].get(), other.get(), info, p.trigger, phase);
        // Cutting back to base leaves the entries of an outer delivery in place.
        receivers_.resize(base);
    }
}

void ContactTracker::call(Component* c, Collider* partner, const Collision& info, bool trigger,
                          Phase phase) {
    if (!c || !partner) return;
    const int k = static_cast<int>(phase);
    Scene::guarded(*c, callbackName(trigger, k), [&] {
        if (trigger) {
            if (k == 0) c->onTriggerEnter(*partner);
            if (k == 1) c->onTriggerStay(*partner);
            if (k == 2) c->onTriggerExit(*partner);
        } else {
            if (k == 0) c->onCollisionEnter(info);
            if (k == 1) c->onCollisionStay(info);
            if (k == 2) c->onCollisionExit(info);
        }
    });
}

}  // namespace snoozle
