#pragma once
#include <algorithm>
#include <exception>
#include <vector>

#include "platform/core/Object.hpp"

namespace snoozle {

/// Logs an error an event handler let escape, naming its owner (type and object) when it has
/// one.
void logHandlerError(const Object* receiver, const std::exception& error);

/// Multicast event of (receiver handle, method) entries. Subscribing appends (duplicates run
/// twice); unsubscribing removes the last equal entry; raising calls a snapshot of the list in
/// subscription order. Entries whose receiver is destroyed are skipped. An error thrown by a
/// handler is contained like that of any other callback: logged once, naming the handler's
/// owner, and the other handlers still run.
template <class... Args>
class Event {
public:
    /// Appends receiver->Method.
    template <auto Method, class C>
    void add(C* receiver) {
        entries_.push_back({handleOf(receiver), &methodTag<Method>, &thunk<Method, C>});
    }
    /// Removes the last entry equal to receiver->Method; does nothing when there is none.
    template <auto Method, class C>
    void remove(C* receiver) {
        Entry key{handleOf(receiver), &methodTag<Method>, nullptr};
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->receiver == key.receiver && it->method == key.method) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }
    /// Appends a free function (no receiver: it is never skipped).
    template <void (*Fn)(Args...)>
    void add() {
        entries_.push_back({Handle{}, &methodTag<Fn>, &freeThunk<Fn>});
    }
    /// Removes the last entry of a free function.
    template <void (*Fn)(Args...)>
    void remove() {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->receiver.unset() && it->method == &methodTag<Fn>) {
                entries_.erase(std::next(it).base());
                return;
            }
    }
    /// Calls every entry of the list as it is now, in subscription order.
    void raise(Args... args) const {
        if (entries_.empty()) return;
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            Object* target = nullptr;
            if (!e.receiver.unset()) {
                target = Object::resolve(e.receiver);
                if (!target) continue;
            }
            try {
                e.call(target, args...);
            } catch (const std::exception& ex) {
                logHandlerError(target, ex);
            }
        }
    }
    /// Number of entries, live or not.
    size_t size() const { return entries_.size(); }
    /// Whether there are no entries.
    bool empty() const { return entries_.empty(); }
    /// Removes every entry.
    void clear() { entries_.clear(); }

private:
    struct Entry {
        Handle receiver;
        const void* method;
        void (*call)(Object*, Args...);
    };
    template <auto M>
    static inline char methodTag = 0;  // non-const: every method gets its own address
    template <auto Method, class C>
    static void thunk(Object* o, Args... args) {
        (static_cast<C*>(o)->*Method)(args...);
    }
    template <void (*Fn)(Args...)>
    static void freeThunk(Object*, Args... args) {
        Fn(args...);
    }
    template <class C>
    static Handle handleOf(C* receiver) {
        return receiver ? static_cast<const Object*>(receiver)->handle() : Handle{};
    }
    std::vector<Entry> entries_;
};

}  // namespace snoozle
