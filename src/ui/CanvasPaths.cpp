/*
 * Resolves child-index paths through ChildPath::find. The pointer overload accepts a null root and
 * finds nothing there, so setActive does nothing when the root or the element is absent.
 */
#include "ui/CanvasPaths.hpp"

#include "core/ChildPath.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {

Transform* CanvasPaths::find(Transform& root, std::string_view path) {
    return ChildPath::find(root, path);
}

Transform* CanvasPaths::find(const GameObject* root, std::string_view path) {
    return root ? find(root->transform(), path) : nullptr;
}

void CanvasPaths::setActive(const GameObject* root, std::string_view path, bool on) {
    if (Transform* t = find(root, path)) t->gameObject().setActive(on);
}

}  // namespace snoozle
