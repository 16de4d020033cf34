#pragma once
// Small builders for physics fixture scenes, and a component that records contact callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace snoozle::test {

/// The physics tests' fixture: an engine at normal time; load() builds a scene and runs its
/// first frame (which already steps physics once).
class PhysicsFixture : public ::testing::Test {
  protected:
    static constexpr double kStep = Time::kFixedDeltaTime;
    void SetUp() override { Time::setTimeScale(1); }
    void load(std::function<void(Scene&)> build) {
        engine.loadScene(std::move(build));
        engine.frame(kStep);
    }
    Engine engine;
};

/// A box collider object at pos; with a Rigidbody of the given mass when mass > 0.
inline GameObject& makeBox(Scene& s, const std::string& name, const Vec3& pos,
                           const Vec3& size = Vec3(1.0f), float mass = 0,
                           Transform* parent = nullptr) {
    GameObject& go = s.createObject(name, parent);
    go.transform().setPosition(pos);
    go.addComponent<BoxCollider>().setSize(size);
    if (mass > 0) go.addComponent<Rigidbody>().setMass(mass);
    return go;
}

/// A sphere collider object at pos; with a Rigidbody of the given mass when mass > 0.
inline GameObject& makeSphere(Scene& s, const std::string& name, const Vec3& pos, float radius,
                              float mass = 0) {
    GameObject& go = s.createObject(name);
    go.transform().setPosition(pos);
    go.addComponent<SphereCollider>().setRadius(radius);
    if (mass > 0) go.addComponent<Rigidbody>().setMass(mass);
    return go;
}

/// A 20 x 1 x 20 static floor whose top is at y = 0.
inline GameObject& makeFloor(Scene& s) {
    return makeBox(s, "Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
}

/// Every contact callback its object receives, as "<kind>:<other object>".
class ContactLog : public Component {
    SNOOZLE_COMPONENT(ContactLog, Component)
  public:
    std::vector<std::string> events;
    int stays = 0;
    std::vector<Collision> collisions;
    void onTriggerEnter(Collider& c) override { events.push_back("triggerEnter:" + c.name()); }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider& c) override { events.push_back("triggerExit:" + c.name()); }
    void onCollisionEnter(const Collision& c) override {
        events.push_back("enter:" + c.gameObject->name());
        collisions.push_back(c);
    }
    void onCollisionStay(const Collision&) override { ++stays; }
    void onCollisionExit(const Collision& c) override {
        events.push_back("exit:" + (c.gameObject ? c.gameObject->name() : std::string("?")));
    }
};

/// The first object with this name in the engine's scene (including inactive ones).
inline GameObject& object(Engine& e, const std::string& name) {
    GameObject* found = nullptr;
    e.scene().forEachObject([&](GameObject& g) {
        if (!found && g.name() == name) found = &g;
    });
    if (!found) throw NullReferenceError("no object " + name);
    return *found;
}

/// The component T on the named object.
template <class T>
T& get(Engine& e, const std::string& name) {
    T* c = object(e, name).getComponent<T>();
    if (!c) throw NullReferenceError("no component on " + name);
    return *c;
}

}  // namespace snoozle::test
