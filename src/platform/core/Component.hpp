#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace snoozle {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

/// Declares a component class to the engine: its name, its base and its type record.
#define SNOOZLE_COMPONENT(Class, BaseClass)                                  \
public:                                                                      \
    using Base = BaseClass;                                                  \
    using DeclaredClass = Class;                                             \
    static constexpr const char* kTypeName = #Class;                         \
    const ::snoozle::TypeInfo& typeInfo() const override {                   \
        return ::snoozle::typeInfoOf<Class>();                               \
    }

/// Makes a component class known by name (place once in its .cpp file).
#define SNOOZLE_REGISTER(Class)                                              \
    [[maybe_unused]] static const bool kSnoozleRegistered_##Class =          \
        (::snoozle::TypeRegistry::add(::snoozle::mutableTypeInfoOf<Class>()), true)

/// Base of every behaviour attached to a GameObject. The engine calls the virtual callbacks in
/// the order of docs/engine.md; a callback that throws is logged and the loop goes on.
class Component : public Object {
public:
    using DeclaredClass = Component;
    static constexpr const char* kTypeName = "Component";
    Component() = default;
    ~Component() override = default;

    /// The class record (name, fields, named operations).
    virtual const TypeInfo& typeInfo() const;
    /// The class record, held since the component was attached (no virtual call).
    const TypeInfo& type() const { return *type_; }

    /// Called once, when the component is first on an active object (before any start).
    virtual void onCreate() {}
    /// Called each time the component becomes active and enabled.
    virtual void onEnable() {}
    /// Called once, before the first frame callback.
    virtual void onStart() {}
    /// Called every frame while active and enabled.
    virtual void onFrame() {}
    /// Called every frame after all frame callbacks, routines, tweens and animators.
    virtual void onAfterFrame() {}
    /// Called every fixed physics step while active and enabled.
    virtual void onPhysicsStep() {}
    /// Called when the component stops being active and enabled.
    virtual void onDisable() {}
    /// Called once, when the component or its object is destroyed (after onDisable).
    virtual void onDestroy() {}
    /// Contact callbacks; they reach disabled components too (not inactive objects).
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

    /// The object this component is attached to.
    GameObject& gameObject() const { return *owner_; }
    /// The object's transform.
    Transform& transform() const;
    /// The owning scene.
    Scene& scene() const;
    /// The object's name.
    const std::string& name() const;

    /// The component's own enabled switch.
    bool enabled() const { return enabled_; }
    /// Sets the enabled switch; runs onEnable/onDisable when activity changes.
    void setEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine; it runs at once up to its first wait.
    RoutineId startRoutine(Routine routine);
    /// Stops one routine of this component (harmless when it has ended).
    void stopRoutine(RoutineId id);
    /// Stops every routine of this component.
    void stopAllRoutines();
    /// Whether the routine is still running.
    bool isRoutineRunning(RoutineId id) const;

    /// Calls the named operation after delay seconds of scaled time.
    void invoke(std::string_view method, float delay);
    /// Calls the named operation after delay, then every rate seconds.
    void invokeRepeating(std::string_view method, float delay, float rate);
    /// Drops pending calls of one operation.
    void cancelInvoke(std::string_view method);
    /// Drops every pending call of this component.
    void cancelInvoke();
    /// Whether a call of the operation is pending.
    bool isInvoking(std::string_view method) const;
    /// Calls a named operation now; false when the class has no such operation.
    bool callByName(std::string_view method, const MethodArg& arg = {});

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;  ///< set when attached to its object
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  ///< between onEnable and onDisable
    bool destroyed_ = false;
};

/// The class record of T, built on first use from T::describe when T has one.
template <class T>
const TypeInfo& typeInfoOf();

/// Whether T (or a base below Component) overrides a collision callback.
template <class T>
constexpr bool overridesCollision() {
    using Hit = void (Component::*)(const Collision&);
    return !std::is_same_v<decltype(&T::onCollisionEnter), Hit> ||
           !std::is_same_v<decltype(&T::onCollisionStay), Hit> ||
           !std::is_same_v<decltype(&T::onCollisionExit), Hit>;
}

/// Whether T (or a base below Component) overrides a trigger callback.
template <class T>
constexpr bool overridesTrigger() {
    using Touch = void (Component::*)(Collider&);
    return !std::is_same_v<decltype(&T::onTriggerEnter), Touch> ||
           !std::is_same_v<decltype(&T::onTriggerStay), Touch> ||
           !std::is_same_v<decltype(&T::onTriggerExit), Touch>;
}

template <class T>
TypeInfo& mutableTypeInfoOf() {
    static TypeInfo info = [] {
        TypeInfo i;
        i.name = T::kTypeName;
        i.type = typeid(T);
        if constexpr (!std::is_same_v<T, Component>) i.base = &mutableTypeInfoOf<typename T::Base>();
        i.assignId();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            i.create = [] { return std::unique_ptr<Component>(new T()); };
        using Plain = void (Component::*)();
        if constexpr (!std::is_same_v<decltype(&T::onFrame), Plain>) i.callbacks |= kFrameCallback;
        if constexpr (!std::is_same_v<decltype(&T::onAfterFrame), Plain>)
            i.callbacks |= kAfterFrameCallback;
        if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), Plain>)
            i.callbacks |= kPhysicsCallback;
        if constexpr (overridesCollision<T>()) i.callbacks |= kCollisionCallback;
        if constexpr (overridesTrigger<T>()) i.callbacks |= kTriggerCallback;
        if constexpr (requires(TypeBuilder<T>& b) { T::describe(b); }) {
            TypeBuilder<T> b(i);
            T::describe(b);
        }
        return i;
    }();
    return info;
}

template <class T>
const TypeInfo& typeInfoOf() {
    return mutableTypeInfoOf<T>();
}

/// Whether T declares itself with SNOOZLE_COMPONENT, so that its record names T and not a base.
template <class T>
concept DeclaredComponent =
    std::is_base_of_v<Component, T> && std::is_same_v<typename T::DeclaredClass, T>;

/// c as a T, or nullptr: by the class records (no RTTI) for declared classes, else by cast.
template <class T>
T* componentAs(Component* c) {
    if constexpr (DeclaredComponent<T>) {
        return c->type().isA(typeInfoOf<T>()) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace snoozle
