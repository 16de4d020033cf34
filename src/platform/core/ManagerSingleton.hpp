#pragma once
#include "platform/core/Ref.hpp"

namespace snoozle {

/// The manager convention: one static `instance` per class, claimed in the create callback
/// when it is empty or holds a destroyed manager, and never cleared (a handle to a destroyed
/// manager simply reads as null, so the slot can outlive its scene safely).
template <class T>
class ManagerSingleton {
public:
    static inline Ref<T> instance;

protected:
    /// Claims the slot for self unless a live manager already holds it.
    static void claimInstance(T* self) {
        if (!instance) instance = Ref<T>(self);
    }
};

}  // namespace snoozle
