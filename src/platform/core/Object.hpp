#pragma once
#include <cstdint>
#include <functional>

namespace snoozle {

/// Generational handle: index into the process-wide object table plus the slot's generation.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 means "never set".

    /// True when the handle was never set.
    bool unset() const { return generation == 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

struct HandleHash {
    size_t operator()(const Handle& h) const {
        return std::hash<uint64_t>()((uint64_t(h.generation) << 32) | h.index);
    }
};

/// Base of everything a handle can point at (objects and components).
/// Constructing one claims a slot in the object table; destroying it bumps the slot's
/// generation, so every old handle to it reads as null from then on.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// This object's handle.
    Handle handle() const { return handle_; }
    /// Resolves a handle, or nullptr when its target is gone.
    static Object* resolve(Handle h);
    /// Number of live objects in the process (for stats and leak checks).
    static size_t liveCount();

private:
    Handle handle_;
};

}  // namespace snoozle
