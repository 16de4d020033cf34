#pragma once
#include "platform/core/Object.hpp"

namespace snoozle {

/// The slot through which lower game code reaches a service a higher manager provides. Until a
/// live manager claims it, get() answers the null service: the service class itself, whose
/// operations post their names to the event trace and do nothing. The first live claimant wins,
/// as with ManagerSingleton::instance; a destroyed owner frees the slot for the next one.
template <class Service>
class Port {
  public:
    /// The claimed service, or the null one.
    static Service& get() {
        if (claimed()) return *service_;
        static Service null;
        return null;
    }
    /// Whether a live manager holds the slot.
    static bool claimed() { return service_ && Object::resolve(owner_); }
    /// The live object that holds the slot, or nullptr.
    static Object* owner() { return claimed() ? Object::resolve(owner_) : nullptr; }
    /// Claims the slot for owner's service unless a live manager already holds it.
    static void claim(const Object& owner, Service& service) {
        if (claimed()) return;
        owner_ = owner.handle();
        service_ = &service;
    }

  private:
    static inline Handle owner_{};
    static inline Service* service_ = nullptr;
};

}  // namespace snoozle
