#pragma once
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Errors.hpp"
#include "platform/core/Object.hpp"

namespace snoozle {

/// Weak, checkable handle to an object or component. A destroyed or never-set target reads as
/// null; dereferencing null throws NullReferenceError, which the engine contains per callback.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : handle_(p ? static_cast<const Object*>(p)->handle() : Handle{}) {}
    Ref(T& p) : handle_(static_cast<const Object&>(p).handle()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : handle_(other.handle()) {}

    /// The target, or nullptr when it is gone.
    T* get() const { return static_cast<T*>(Object::resolve(handle_)); }
    /// The target; throws NullReferenceError when it is gone.
    T& operator*() const { return checked(); }
    /// The target; throws NullReferenceError when it is gone.
    T* operator->() const { return &checked(); }
    explicit operator bool() const { return get() != nullptr; }
    /// The raw handle (kept even after the target is gone).
    Handle handle() const { return handle_; }
    /// Builds a Ref from a raw handle that is known to point at a T.
    static Ref fromHandle(Handle h) {
        Ref r;
        r.handle_ = h;
        return r;
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    /// Two refs are equal when both are null or both name the same live target.
    friend bool operator==(const Ref& a, const Ref& b) {
        T* pa = a.get();
        T* pb = b.get();
        return pa == pb;
    }

private:
    T& checked() const {
        T* p = get();
        if (!p) throw NullReferenceError(std::string("reference to a destroyed or unset ") +
                                         readableTypeName(typeid(T)));
        return *p;
    }
    Handle handle_;
};

/// Downcast of a handle; null when the target is not a U.
template <class U, class T>
Ref<U> refCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace snoozle
