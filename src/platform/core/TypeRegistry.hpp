#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/MethodArg.hpp"

namespace snoozle {

class Component;
class GameObject;

/// Whether M is a reference to a component class (not to an object or a transform).
template <class M>
struct IsComponentRef : std::false_type {};
template <class C>
struct IsComponentRef<Ref<C>> : std::is_base_of<Component, C> {};

/// Which repeating callbacks a class overrides, so the loop can skip the rest cheaply.
enum CallbackBits : unsigned {
    kFrameCallback = 1u << 0,
    kAfterFrameCallback = 1u << 1,
    kPhysicsCallback = 1u << 2,
    kCollisionCallback = 1u << 3,  ///< any of collision enter, stay, exit
    kTriggerCallback = 1u << 4,    ///< any of trigger enter, stay, exit
};

/// An operation that stays callable by name (invoke, scene bindings): none or one argument.
struct MethodInfo {
    std::string name;
    size_t argIndex = 0;  ///< MethodArg alternative the operation takes (0: none).
    std::function<void(Component&, const MethodArg&)> call;
};

/// A designer-set field: name plus the type-erased operations on it. Reading and writing scene
/// data goes through FieldCodec<M> of the member's type, with a FieldContext for references.
struct FieldInfo {
    std::string name;
    std::function<void(Component& dst, const Component& src, const HandleRemap&)> copy;
    std::function<bool(Component&, const nlohmann::json&, FieldContext&)> read;
    std::function<nlohmann::json(const Component&, const FieldContext&)> write;
    std::function<void*(Component&)> address;
    std::type_index valueType = typeid(void);
    /// For a reference to a component (Ref<Camera>, Ref<Canvas>...): the object it is on, or
    /// nullptr when the reference is empty. Empty for every other field.
    std::function<const GameObject*(Component&)> objectOf;
};

/// A child-index path that must exist ("2/1/3"; a "*" step stands for every child there),
/// holding a component of a class when one is named. The walk starts at the component's object,
/// or at the object a reference field names when fromField is set (an empty reference is the
/// component's own business and is not checked). Checked by the scene checker.
struct RequiredChild {
    std::string path;
    std::string typeName;
    std::string fromField;
};

/// What the engine knows of one component class.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    /// Process-wide number of the class, given when its record is built (0 is Component).
    uint32_t id = 0;
    /// Ids from Component down to this class: lineage[d] is the ancestor at depth d, so a
    /// base-class test is one compare (isA).
    std::vector<uint32_t> lineage;
    std::function<std::unique_ptr<Component>()> create;  ///< empty for abstract classes
    unsigned callbacks = 0;
    std::vector<MethodInfo> methods;
    std::vector<FieldInfo> fields;
    std::vector<RequiredChild> requiredChildren;

    /// Finds an operation by name here or in a base class.
    const MethodInfo* findMethod(std::string_view methodName) const;
    /// Finds a field by name here or in a base class.
    const FieldInfo* findField(std::string_view fieldName) const;
    /// True when this class is other or derives from it.
    bool isA(const TypeInfo& other) const {
        const size_t depth = other.lineage.size() - 1;
        return depth < lineage.size() && lineage[depth] == other.id;
    }
    /// Gives the record its id and lineage (under its base's); once, as the record is built.
    void assignId();
};

/// Process-wide table of component classes by name.
class TypeRegistry {
  public:
    /// Adds a class under its name (called by the registration macro).
    static void add(TypeInfo& info);
    /// Looks a class up by name; nullptr when unknown.
    static const TypeInfo* find(std::string_view name);
    /// Every registered class.
    static std::vector<const TypeInfo*> all();
};

/// Collects the fields and named operations of class T while it is described.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Registers a designer-set field.
    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.copy = [member](Component& d, const Component& s, const HandleRemap& r) {
            FieldCodec<M>::copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, r);
        };
        f.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            return FieldCodec<M>::read(static_cast<T&>(c).*member, j, ctx);
        };
        f.write = [member](const Component& c, const FieldContext& ctx) {
            return FieldCodec<M>::write(static_cast<const T&>(c).*member, ctx);
        };
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        f.valueType = typeid(M);
        if constexpr (IsComponentRef<M>::value)
            f.objectOf = [member](Component& c) -> const GameObject* {
                auto* target = (static_cast<T&>(c).*member).get();
                return target ? &target->gameObject() : nullptr;
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// Declares a child-index path ("2/1/3/1/0/0") below the object that scene data must
    /// provide, holding a component of typeName (any object when typeName is empty).
    TypeBuilder& requireChild(std::string path, std::string typeName = {}) {
        info_.requiredChildren.push_back({std::move(path), std::move(typeName), {}});
        return *this;
    }

    /// Declares several child-index paths below the object, each of any kind of object.
    TypeBuilder& requiresChildren(std::initializer_list<std::string_view> paths) {
        for (std::string_view p : paths)
            info_.requiredChildren.push_back({std::string(p), {}, {}});
        return *this;
    }

    /// Declares a child-index path below the object that the reference field `field`
    /// (Ref<GameObject> or Ref<Transform>) names, holding a component of typeName if given.
    TypeBuilder& requireChildOf(std::string field, std::string path, std::string typeName = {}) {
        info_.requiredChildren.push_back({std::move(path), std::move(typeName), std::move(field)});
        return *this;
    }

    /// Declares several child-index paths below the object the reference field `field` names.
    TypeBuilder& requiresChildrenOf(std::string field,
                                    std::initializer_list<std::string_view> paths) {
        for (std::string_view p : paths)
            info_.requiredChildren.push_back({std::string(p), {}, field});
        return *this;
    }

    /// Names the members of enum E for scene files, in value order (0, 1, 2 ...).
    template <class E>
    TypeBuilder& enumNames(std::initializer_list<std::string_view> names) {
        EnumNames::setInOrder<E>(names);
        return *this;
    }

    /// Names the members of enum E with their values ({{"Hold", Kind::Hold}, ...}).
    template <class E>
    TypeBuilder& enumValues(std::initializer_list<std::pair<std::string_view, E>> members) {
        EnumNames::set<E>(members);
        return *this;
    }

    /// Registers an operation without arguments as callable by name (a result is dropped).
    template <class R>
    TypeBuilder& method(std::string name, R (T::*fn)()) {
        info_.methods.push_back({std::move(name), 0, [fn](Component& c, const MethodArg&) {
                                     (static_cast<T&>(c).*fn)();
                                 }});
        return *this;
    }

    /// Registers an operation with one argument as callable by name (a result is dropped; a
    /// string_view parameter takes the text argument).
    template <class R, class A>
    TypeBuilder& method(std::string name, R (T::*fn)(A)) {
        using D = std::decay_t<A>;
        using V = std::conditional_t<std::is_same_v<D, std::string_view>, std::string, D>;
        constexpr size_t idx = kMethodArgIndex<V>;
        static_assert(idx != std::variant_npos, "an operation takes no argument of this type");
        info_.methods.push_back({std::move(name), idx, [fn](Component& c, const MethodArg& a) {
                                     const V* v = std::get_if<V>(&a);
                                     (static_cast<T&>(c).*fn)(v ? *v : V{});
                                 }});
        return *this;
    }

  private:
    TypeInfo& info_;
};

}  // namespace snoozle
