#pragma once
#include <functional>
#include <vector>

#include "platform/core/Event.hpp"

namespace snoozle {

/// The event subscriptions a component holds: each add subscribes a method of the owner and
/// remembers how to drop it. The owner drops them all when it is disabled; they are dropped
/// at the latest when the owner (and with it this member) is destroyed.
class Subscriptions {
  public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { dropAll(); }

    /// Subscribes receiver->Method to event.
    template <auto Method, class C, class... Args>
    void add(Event<Args...>& event, C* receiver) {
        event.template add<Method>(receiver);
        drops_.push_back([&event, receiver] { event.template remove<Method>(receiver); });
    }
    /// Unsubscribes everything, latest first.
    void dropAll() {
        for (auto it = drops_.rbegin(); it != drops_.rend(); ++it)
            (*it)();
        drops_.clear();
    }
    /// Whether nothing is subscribed.
    bool empty() const { return drops_.empty(); }

  private:
    std::vector<std::function<void()>> drops_;
};

}  // namespace snoozle
