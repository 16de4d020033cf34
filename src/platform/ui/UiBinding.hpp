#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/MethodArg.hpp"

namespace snoozle {

class Scene;

/// A listener written in a scene file: call a named operation of a component on an object.
/// The target is a path of object names from a scene root ("GameCanvas/Panel/Close"); the
/// component is a registered class name, or "GameObject" for the object's own setActive.
/// An empty argument passes the event's own value (an input field's text), if it has one.
struct UiBinding {
    std::string target;
    std::string component;
    std::string method;
    MethodArg argument;

    /// Calls the operation (also on an inactive object, like any call); false and a log line
    /// when the target, class or operation is missing.
    bool call(Scene& scene, const MethodArg& eventValue) const;
    friend bool operator==(const UiBinding&, const UiBinding&) = default;
};

/// Scene-file form: {"target", "component", "method", "argument"} (argument optional).
void to_json(nlohmann::json& j, const UiBinding& b);
/// Reads the scene-file form; a missing argument is empty.
void from_json(const nlohmann::json& j, UiBinding& b);

}  // namespace snoozle
