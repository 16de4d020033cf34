/*
 * Carries out an operation that scene data names by object path, component and method, and
 * converts such bindings to and from JSON. The names are looked up on every call, so a binding
 * holds no pointers and follows whatever the scene contains at that moment. A failed lookup is
 * logged and returns false.
 */
#include "platform/ui/UiBinding.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {
namespace {

GameObject* resolvePath(Scene& scene, const std::string& path) {
    const size_t slash = path.find('/');
    // "Menu/Play" looks for a root "Menu" and then "Play" below it; without a slash the whole path
    // is the root's name. If a root lacks the rest of the path, later roots of the same name are
    // tried.
    const std::string root = path.substr(0, slash);
    for (GameObject* go : scene.roots()) {
        if (go->name() != root) continue;
        if (slash == std::string::npos) return go;
        if (Transform* t = go->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

/// The argument converted to what the operation takes (scene files write 1 for 1.0).
MethodArg convert(const MethodArg& a, size_t wanted) {
    // Indices are positions in the variant: 2 is int and 3 is float. Float to int truncates, so
    // 2.9 becomes 2; other mismatches pass through unchanged.
    if (a.index() == wanted) return a;
    if (wanted == 3 && std::holds_alternative<int>(a)) return float(std::get<int>(a));
    if (wanted == 2 && std::holds_alternative<float>(a)) return int(std::get<float>(a));
    return a;
}

bool fail(const UiBinding& b, const char* why) {
    Log::write("UI binding " + b.target + " " + b.component + "." + b.method + ": " + why);
    return false;
}

}  // namespace

bool UiBinding::call(Scene& scene, const MethodArg& eventValue) const {
    GameObject* go = resolvePath(scene, target);
    if (!go) return fail(*this, "no such object");
    // A stored argument takes precedence; an empty one lets the event's value through, such as the
    // text of an input field.
    const MethodArg arg = std::holds_alternative<std::monostate>(argument) ? eventValue : argument;
    if (component == "GameObject") {
        // This branch does not convert, so a number in place of a bool is refused.
        if (method != "setActive" || !std::holds_alternative<bool>(arg))
            return fail(*this, "objects only take setActive(bool)");
        go->setActive(std::get<bool>(arg));
        return true;
    }
    const TypeInfo* type = TypeRegistry::find(component);
    Component* c = type ? go->getComponent(*type) : nullptr;
    if (!c) return fail(*this, "no such component");
    const MethodInfo* m = c->typeInfo().findMethod(method);
    if (!m) return fail(*this, "no such operation");
    return c->callByName(method, convert(arg, m->argIndex));
}

void to_json(nlohmann::json& j, const UiBinding& b) {
    j = {{"target", b.target}, {"component", b.component}, {"method", b.method}};
    std::visit(
        [&j](const auto& v) {
            // An empty argument leaves the key out, which from_json reads back as empty.
            if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                j["argument"] = v;
        },
        b.argument);
}

void from_json(const nlohmann::json& j, UiBinding& b) {
    b.target = j.at("target").get<std::string>();
    b.component = j.at("component").get<std::string>();
    b.method = j.at("method").get<std::string>();
    // Clears what a reused binding held, and stays in place when the JSON value is null, an array
    // or an object.
    b.argument = std::monostate{};
    if (!j.contains("argument")) return;
    const nlohmann::json& a = j["argument"];
    // Integers are tested before numbers in general, because is_number() accepts both. A 1 is thus
    // kept as int, and convert() makes it a float if the operation wants one.
    if (a.is_boolean())
        b.argument = a.get<bool>();
    else if (a.is_number_integer())
        b.argument = a.get<int>();
    else if (a.is_number())
        b.argument = a.get<float>();
    else if (a.is_string())
        b.argument = a.get<std::string>();
}

}  // namespace snoozle
