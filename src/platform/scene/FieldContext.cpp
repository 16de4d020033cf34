/*
 * Tracks where scene data is being read and collects what turns up there: problems, asset paths
 * and references. Steps and file switches are scoped objects that must end in reverse order, since
 * a step pops the last path entry and a switch puts back the state it saved. A reference is only
 * checked for its shape when read; it is queued with the file, path and scope of that moment and
 * looked up by resolveReferences, which has to run once the scene's objects exist.
 */
#include "platform/scene/FieldContext.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/JsonText.hpp"
#include "platform/core/Transform.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace snoozle {
namespace {

using nlohmann::json;

// Only the first step is looked up among the roots and the rest is left to that root's transform:
// "Room/Bed/Lamp" finds the root "Room" and asks it for "Bed/Lamp".
GameObject* findPath(const RefScope& scope, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    auto root = scope.roots.find(std::string(first));
    if (root == scope.roots.end()) return nullptr;
    if (slash == std::string_view::npos) return root->second;
    Transform* t = root->second->transform().find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
}

// Climbs from the component's own class through its bases, so a field of a base type accepts a
// subclass.
bool isOf(const Component& c, std::type_index type) {
    for (const TypeInfo* t = &c.typeInfo(); t; t = t->base)
        if (t->type == type) return true;
    return false;
}

// An integer is keyed by its JSON text, so the ids 7 and "7" lead to the same entry.
std::string idKey(const json& j) {
    return j.is_string() ? j.get<std::string>() : j.dump();
}

bool isId(const json& j) {
    return j.is_string() || j.is_number_integer();
}

// A reference is a path, an id, or {"id", "path", "component"} with an id or a path.
bool wellFormed(const json& j) {
    if (j.is_string()) return !j.get_ref<const std::string&>().empty();
    if (j.is_number_integer()) return true;
    if (!j.is_object() || j.empty()) return false;
    for (const auto& [key, value] : j.items()) {
        if (key == "id" ? !isId(value)
                        : !(key == "path" || key == "component") || !value.is_string())
            return false;
    }
    return j.contains("id") || j.contains("path");
}

std::string objectPath(const GameObject& go) {
    std::string out = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        out = t->gameObject().name() + "/" + out;
    return out;
}

}  // namespace

// Each exchange saves the context's value while putting the new one in place. The path starts
// empty because JSON paths are counted from the top of the file they belong to.
FieldContext::FileSwitch::FileSwitch(FieldContext& ctx, std::string file,
                                     std::shared_ptr<RefScope> scope)
    : ctx_(ctx),
      file_(std::exchange(ctx.file_, std::move(file))),
      path_(std::exchange(ctx.path_, {})),
      scope_(std::exchange(ctx.scope_, std::move(scope))) {}

FieldContext::FileSwitch::~FileSwitch() {
    ctx_.file_ = std::move(file_);
    ctx_.path_ = std::move(path_);
    ctx_.scope_ = std::move(scope_);
}

FieldContext::PathStep FieldContext::at(std::string_view key) {
    path_.push_back(escape(key));
    return PathStep(*this);
}

FieldContext::PathStep FieldContext::at(size_t index) {
    path_.push_back(std::to_string(index));
    return PathStep(*this);
}

std::string FieldContext::path() const {
    std::string out;
    for (const std::string& step : path_)
        out += "/" + step;
    return out;
}

// Works character by character, so the ~ of an inserted ~1 is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string FieldContext::escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string FieldContext::show(const json& j) {
    return JsonText::brief(j, 60);
}

SceneProblem FieldContext::problemHere(std::string message) const {
    return {file_, path(), std::move(message)};
}

void FieldContext::error(std::string message) {
    errors_.push_back(problemHere(std::move(message)));
}

void FieldContext::warning(std::string message) {
    warnings_.push_back(problemHere(std::move(message)));
}

bool FieldContext::expected(std::string_view what, const json& got) {
    error("expected " + std::string(what) + ", got " + show(got));
    return false;
}

bool FieldContext::deferReference(const json& j, RefTarget target,
                                  std::function<void(Handle)> assign) {
    if (!wellFormed(j))
        return expected("a reference (a path, an id, or {\"id\", \"path\", \"component\"})", j);
    if (!scope_) return true;  // nothing to resolve against (a value read outside a scene)
    // File, path and scope are copied now because they will have moved on by the time the
    // reference is resolved. Owner and field come from the last beginField and let an override
    // find this entry again.
    pending_.push_back(
        {j, file_, path(), scope_, target, std::move(assign), currentOwner_, currentField_});
    return true;
}

void FieldContext::beginField(Handle owner, const void* field, bool replacing) {
    currentOwner_ = owner;
    currentField_ = field;
    if (!replacing) return;
    // Owner and field address together identify what the first read queued. The entries are
    // marked, not erased, and resolveReferences skips them.
    for (Pending& p : pending_)
        if (p.owner == owner && p.field == field) p.live = false;
}

Object* FieldContext::resolve(const Pending& p, std::string& why) const {
    const json& j = p.spec;
    // A bare string is a path and a bare integer an id, so an id that is a string needs the object
    // form. With both an id and a path, the path is walked below the object with that id.
    const json* id = j.is_object() ? (j.contains("id") ? &j["id"] : nullptr)
                                   : (isId(j) && !j.is_string() ? &j : nullptr);
    const std::string path = j.is_string()                         ? j.get<std::string>()
                             : j.is_object() && j.contains("path") ? j["path"].get<std::string>()
                                                                   : std::string();
    Object* base = nullptr;
    if (id) {
        auto it = p.scope->ids.find(idKey(*id));
        if (it == p.scope->ids.end())
            return why = "id " + show(*id) + " names nothing in its file", nullptr;
        base = it->second;
        if (!path.empty()) {
            auto* go = dynamic_cast<GameObject*>(base);
            Transform* t = go ? go->transform().find(path) : nullptr;
            if (!t) return why = "no object at path '" + path + "' below id " + show(*id), nullptr;
            base = &t->gameObject();
        }
    } else {
        base = findPath(*p.scope, path);
        if (!base) return why = "no object at path '" + path + "'", nullptr;
    }
    // Only an id can lead straight to a component, as paths end at objects; that is why id is set
    // in the message below.
    if (auto* c = dynamic_cast<Component*>(base)) {
        if (p.target.object) return &c->gameObject();
        if (isOf(*c, p.target.type)) return c;
        return why = "the component with id " + show(*id) + " is no " +
                     std::string(p.target.typeName),
               nullptr;
    }
    // Relies on the scope's ids holding nothing but GameObjects and Components.
    auto& go = static_cast<GameObject&>(*base);
    if (p.target.object) return &go;
    const std::string typeName = j.is_object() && j.contains("component")
                                     ? j["component"].get<std::string>()
                                     : std::string();
    const TypeInfo* named = typeName.empty() ? nullptr : TypeRegistry::find(typeName);
    if (!typeName.empty() && !named)
        return why = "no component class is called " + typeName, nullptr;
    // Every component would fit a field of type Component, so the reference itself has to say
    // which class is meant.
    if (!named && p.target.type == std::type_index(typeid(Component)))
        return why = "name the component class with \"component\"", nullptr;
    // The first match in component order wins; it must be of the named class, if there is one, and
    // also fit the field.
    for (const auto& c : go.components())
        if ((!named || c->typeInfo().isA(*named)) && isOf(*c, p.target.type)) return c.get();
    const std::string wanted = named ? typeName : std::string(p.target.typeName);
    return why = "'" + objectPath(go) + "' has no " + wanted, nullptr;
}

// A reference that fails becomes a warning at the place it was written, and its assign is not
// called. The queue is emptied at the end, so another call handles only what was queued since.
void FieldContext::resolveReferences() {
    for (const Pending& p : pending_) {
        if (!p.live) continue;
        std::string why;
        Object* target = resolve(p, why);
        if (target)
            p.assign(target->handle());
        else
            warnings_.push_back({p.file, p.jsonPath, "unresolved reference: " + why});
    }
    pending_.clear();
}

void FieldContext::noteAsset(const AssetRef& asset) {
    if (!asset.empty()) assets_.push_back({file_, path(), asset});
}

// Objects and transforms are written as a plain path, other components with their class name too.
// A handle that leads to none of these gives null.
json FieldContext::referenceJson(Handle h) const {
    Object* o = Object::resolve(h);
    if (auto* go = dynamic_cast<GameObject*>(o)) return objectPath(*go);
    if (auto* t = dynamic_cast<Transform*>(o)) return objectPath(t->gameObject());
    if (auto* c = dynamic_cast<Component*>(o))
        return json{{"path", objectPath(c->gameObject())}, {"component", c->typeInfo().name}};
    return nullptr;
}

}  // namespace snoozle
