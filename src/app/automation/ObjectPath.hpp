#pragma once
#include <string>
#include <string_view>

namespace snoozle {

class GameObject;
class Scene;

/// Finds an object of a scene by a slash path such as "Canvas/Panel/2/Label". The first word
/// names a root object; each later word names a child, or, when no child has that name and
/// the word is a number, picks the child at that index. Inactive objects are found too.
class ObjectPath {
  public:
    /// The object at path, or nullptr with why set to the first word that matched nothing.
    static GameObject* find(Scene& scene, std::string_view path, std::string& why);
};

}  // namespace snoozle
