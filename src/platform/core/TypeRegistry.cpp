/*
 * Keeps a process-wide name table of component class records and answers lookups by name. The
 * table holds bare pointers, so a record passed to add must outlive its use; a second record under
 * the same name replaces the first.
 */
#include "platform/core/TypeRegistry.hpp"

#include <atomic>
#include <map>

namespace snoozle {
namespace {
std::map<std::string, TypeInfo*, std::less<>>& byName() {
    static std::map<std::string, TypeInfo*, std::less<>> m;
    return m;
}
}  // namespace

// Searches this class before its bases, so a derived entry hides a base one of the same name.
const MethodInfo* TypeInfo::findMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

void TypeInfo::assignId() {
    // Records are built on first use, from any thread that touches the class first.
    static std::atomic<uint32_t> next{0};
    id = next.fetch_add(1);
    // The base must have its lineage already: under a base with {0}, id 5 gets {0, 5}.
    lineage = base ? base->lineage : std::vector<uint32_t>{};
    lineage.push_back(id);
}

void TypeRegistry::add(TypeInfo& info) { byName()[info.name] = &info; }

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto it = byName().find(name);
    return it == byName().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : byName()) out.push_back(t);
    return out;
}

}  // namespace snoozle
