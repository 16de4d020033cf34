#include "platform/core/Object.hpp"

#include <vector>

namespace snoozle {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// One table for the process: handles held in static slots outlive scenes and must never
// resolve to a later object that happens to reuse the memory or the slot.
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so that {0,0} is never valid
    std::vector<uint32_t> freeList;
    size_t live = 0;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

Object::Object() {
    Table& t = table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    handle_ = Handle{index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[handle_.index];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    t.freeList.push_back(handle_.index);
    --t.live;
}

Object* Object::resolve(Handle h) {
    const Table& t = table();
    if (h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

size_t Object::liveCount() { return table().live; }

}  // namespace snoozle
