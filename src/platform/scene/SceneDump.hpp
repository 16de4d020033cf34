#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.hpp"

namespace snoozle {

/// Debug views of live objects in the scene file's own shape (docs/scenes.md).
class SceneDump {
  public:
    /// Name, tag, layer, active, transform, components with their field values, children.
    static nlohmann::json object(const GameObject& go);
    /// One scene field of a component (searching its base classes), or nothing.
    static std::optional<nlohmann::json> field(const Component& c, std::string_view fieldName);
    /// Every scene field of a component, with its type and enabled switch.
    static nlohmann::json component(const Component& c);
};

}  // namespace snoozle
