/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks by comparing two snapshots.
 * update() has gather() build the map of touching pairs, compares it with pairs_ from the previous
 * update, stores the new map and then delivers the queued events. drop() takes a collider's pairs
 * out between updates and can send their exits at once. Both go through deliver() and sendTo(),
 * which address each side with data seen from that side. Callbacks can change the scene and
 * pairs_, so events hold their own pair data and Refs.
 */
#include "platform/physics/ContactTracker.hpp"

#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsBody.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace snoozle {
namespace {
using bullet::toVec;

Vec3 velocityOf(const PhysicsBody& b) {
    if (b.rigidbody()) return b.preVelocity;
    if (b.follow && b.follow->isActiveAndEnabled()) return b.follow->velocity();
    return Vec3(0.0f);
}

// The phase is the numeric value of Phase, so the columns must keep the order Enter 0, Stay 1,
// Exit 2; sendTo() tests the same numbers.
const char* callbackName(bool trigger, int phase) {
    static const char* const names[2][3] = {{"collisionEnter", "collisionStay", "collisionExit"},
                                            {"triggerEnter", "triggerStay", "triggerExit"}};
    return names[trigger ? 1 : 0][phase];
}
}  // namespace

std::map<ContactTracker::Key, ContactTracker::Pair> ContactTracker::gather(
    const PhysicsWorld& world) const {
    std::map<Key, Pair> now;
    const btDispatcher& d = *world.dynamics().getDispatcher();
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = const_cast<btDispatcher&>(d).getManifoldByIndexInternal(i);
        auto* b0 = static_cast<const PhysicsBody*>(m->getBody0()->getUserPointer());
        auto* b1 = static_cast<const PhysicsBody*>(m->getBody1()->getUserPointer());
        if (!b0 || !b1) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > PhysicsWorld::kContactSlop) continue;
            Collider* c0 = b0->colliderAt(pt.m_index0);
            Collider* c1 = b1->colliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !world.layersCollide(*c0, *c1)) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vec3 normal = toVec(pt.m_normalWorldOnB);
            const PhysicsBody* first = b0;
            const PhysicsBody* second = b1;
            // Lower serial first gives a pair one key whichever way Bullet lists the bodies.
            // Serials 7 and 3 become key {3, 7}, and the flipped normal then still points from b
            // towards a.
            if (c0->serial() > c1->serial()) {
                std::swap(c0, c1);
                std::swap(first, second);
                normal = -normal;
            }
            Pair& p = now[{c0->serial(), c1->serial()}];
            // Only the first point fills in the pair; the push_back below makes points non-empty,
            // so later points just add to the list.
            if (p.points.empty()) {
                p.a = c0;
                p.b = c1;
                p.trigger = c0->isTrigger() || c1->isTrigger();
                p.velocityA = velocityOf(*first);
                p.velocityB = velocityOf(*second);
            }
            Vec3 mid = (toVec(pt.getPositionWorldOnA()) + toVec(pt.getPositionWorldOnB())) * 0.5f;
            p.points.push_back({mid, normal, pt.getDistance(), c0, c1});
        }
    }
    return now;
}

void ContactTracker::update(const PhysicsWorld& world) {
    std::map<Key, Pair> now = gather(world);
    std::vector<Event> events;
    events.reserve(now.size() + pairs_.size());
    for (auto& [key, pair] : now)
        events.push_back({key, pairs_.count(key) ? Phase::Stay : Phase::Enter, pair});
    for (auto& [key, pair] : pairs_)
        if (!now.count(key)) events.push_back({key, Phase::Exit, pair});
    // Stored before any delivery, so that a drop() made from a callback edits the new set and the
    // check below sees it.
    pairs_ = std::move(now);
    for (const Event& e : events) {
        // A callback earlier in this list may have removed a collider of a later pair.
        if (e.phase != Phase::Exit && !pairs_.count(e.key)) continue;
        deliver(e);
    }
}

void ContactTracker::drop(const Collider& collider, bool report) {
    std::vector<Event> events;
    const uint64_t s = collider.serial();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == s || it->first.second == s) {
            // Pairs leave the map before any callback runs, so a nested drop() of the same
            // collider cannot report the same exit twice.
            events.push_back({it->first, Phase::Exit, std::move(it->second)});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    if (report)
        for (const Event& e : events)
            deliver(e);
}

void ContactTracker::deliver(const Event& e) {
    if (Collider* a = e.pair.a.get()) sendTo(*a, e.pair.b, e, true);
    if (Collider* b = e.pair.b.get()) sendTo(*b, e.pair.a, e, false);
}

void ContactTracker::sendTo(Collider& self, const Ref<Collider>& other, const Event& e,
                            bool selfIsA) {
    // With the partner gone there is nothing to pass on, so this side gets no callback, not even
    // an exit.
    Collider* o = other.get();
    if (!o) return;
    Collision info;
    if (!e.pair.trigger) {
        info.collider = o;
        info.gameObject = &o->gameObject();
        info.rigidbody = o->attachedRigidbody();
        info.thisCollider = &self;
        // The partner's velocity minus the receiver's: with A at 5 and B at 2 along one axis, A
        // gets -3 and B gets 3.
        info.relativeVelocity =
            selfIsA ? e.pair.velocityB - e.pair.velocityA : e.pair.velocityA - e.pair.velocityB;
        if (e.phase != Phase::Exit) {
            info.contacts = e.pair.points;
            if (!selfIsA)
                for (ContactPoint& p : info.contacts) {
                    p.normal = -p.normal;
                    std::swap(p.thisCollider, p.otherCollider);
                }
        }
    }
    std::vector<GameObject*> targets{&self.gameObject()};
    // A collider that sits on another object than its Rigidbody reports to both objects; the test
    // keeps a shared object from being called twice.
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != targets[0])
        targets.push_back(&rb->gameObject());
    const int phase = static_cast<int>(e.phase);
    const char* name = callbackName(e.pair.trigger, phase);
    for (GameObject* go : targets) {
        if (!go->activeInHierarchy()) continue;
        // Components are captured as Refs because a callback may add or destroy some while the
        // loop runs; each one and the partner are looked up again before its call.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : go->components())
            receivers.emplace_back(c.get());
        for (const Ref<Component>& ref : receivers) {
            Component* c = ref.get();
            Collider* partner = other.get();
            if (!c || !partner) continue;
            Scene::guarded(*c, name, [&] {
                if (e.pair.trigger) {
                    if (phase == 0) c->onTriggerEnter(*partner);
                    if (phase == 1) c->onTriggerStay(*partner);
                    if (phase == 2) c->onTriggerExit(*partner);
                } else {
                    if (phase == 0) c->onCollisionEnter(info);
                    if (phase == 1) c->onCollisionStay(info);
                    if (phase == 2) c->onCollisionExit(info);
                }
            });
        }
    }
}

}  // namespace snoozle
