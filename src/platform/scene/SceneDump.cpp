/*
 * Writes live objects as JSON in the shape scene files use. object calls itself for the children
 * found through the transform and calls component for the other components, whose values come from
 * the field tables of their classes.
 */
#include "platform/scene/SceneDump.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Layers.hpp"

namespace snoozle {

using nlohmann::json;

json SceneDump::component(const Component& c) {
    FieldContext ctx;
    json out = {{"type", c.typeInfo().name}, {"enabled", c.enabled()}};
    std::vector<const TypeInfo*> chain;
    // Puts the base class first, so when a derived class has a field of the same name, its value
    // is written later and wins.
    for (const TypeInfo* t = &c.typeInfo(); t; t = t->base)
        chain.insert(chain.begin(), t);
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields)
            out[f.name] = f.write(c, ctx);
    return out;
}

json SceneDump::object(const GameObject& go) {
    FieldContext ctx;
    const Transform& t = go.transform();
    const std::string& layerName = Layers::nameOf(go.layer());
    json out = {
        {"name", go.name()},
        {"tag", go.tag()},
        {"layer", layerName.empty() ? json(go.layer()) : json(layerName)},
        {"active", go.activeSelf()},
        {"transform",
         {{"position", FieldCodec<Vec3>::write(t.localPosition(), ctx)},
          {"rotation", FieldCodec<Vec3>::write(t.localEulerAngles(), ctx)},
          {"scale", FieldCodec<Vec3>::write(t.localScale(), ctx)}}},
    };
    json components = json::array();
    // The transform is itself in the component list but already has its own key above; the loader
    // refuses it under "components".
    for (const auto& c : go.components())
        if (c.get() != &t) components.push_back(component(*c));
    out["components"] = std::move(components);
    json children = json::array();
    for (int i = 0; i < t.childCount(); ++i)
        children.push_back(object(t.child(i).gameObject()));
    out["children"] = std::move(children);
    return out;
}

std::optional<json> SceneDump::field(const Component& c, std::string_view fieldName) {
    const FieldInfo* f = c.typeInfo().findField(fieldName);
    // Nothing means there is no such field, which differs from a field whose value is JSON null.
    if (!f) return std::nullopt;
    FieldContext ctx;
    return f->write(c, ctx);
}

}  // namespace snoozle
