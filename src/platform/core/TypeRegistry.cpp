/*
 * Maps class names to their descriptions and searches a class's methods and fields along its base
 * chain. The table holds pointers only, so a registered TypeInfo must stay alive and in place.
 */
#include "platform/core/TypeRegistry.hpp"

#include <map>

namespace snoozle {
namespace {
std::map<std::string, TypeInfo*, std::less<>>& byName() {
    // std::less<> lets find() search by string_view without building a string.
    static std::map<std::string, TypeInfo*, std::less<>> m;
    return m;
}
}  // namespace

const MethodInfo* TypeInfo::findMethod(std::string_view methodName) const {
    // The class itself is searched before its bases, so its own entry hides an inherited one of
    // the same name.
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

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// A second class with the same name replaces the first.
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
