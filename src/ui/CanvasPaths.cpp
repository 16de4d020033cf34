/*
 * Follows a path of child indices down a canvas, one index per step, and gives null as soon as a
 * step cannot be followed.
 */
#include "ui/CanvasPaths.hpp"

#include <charconv>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {

Transform* CanvasPaths::find(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        int index = -1;
        const auto [end, error] = std::from_chars(step.data(), step.data() + step.size(), index);
        // The number must fill the whole step, so "2a" and the empty step in "2//1" fail, while
        // "2/" ends after its slash and means the same as "2".
        if (error != std::errc{} || end != step.data() + step.size()) return nullptr;
        at = at->childOrNull(index);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

Transform* CanvasPaths::find(const GameObject* root, std::string_view path) {
    return root ? find(root->transform(), path) : nullptr;
}

void CanvasPaths::setActive(const GameObject* root, std::string_view path, bool on) {
    if (Transform* t = find(root, path)) t->gameObject().setActive(on);
}

}  // namespace snoozle
