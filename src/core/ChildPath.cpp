/*
 * Walks a transform tree by child index: the find overloads answer null for a path that leads
 * nowhere, and at turns that null into an exception for callers that cannot go on without the
 * child.
 */
#include "core/ChildPath.hpp"

#include <charconv>
#include <string>

#include "platform/core/Errors.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {

Transform* ChildPath::find(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        int index = -1;
        const auto [end, error] = std::from_chars(step.data(), step.data() + step.size(), index);
        // The whole step must be a number, so "3x", "*" and the empty step in "1//2" all give
        // nullptr.
        if (error != std::errc{} || end != step.data() + step.size()) return nullptr;
        at = at->childOrNull(index);
        // A trailing slash leaves nothing more to walk, so "2/" finds the same child as "2".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

Transform* ChildPath::find(Transform* root, std::string_view path) {
    return root ? find(*root, path) : nullptr;
}

Transform& ChildPath::at(Transform& root, std::string_view path) {
    if (Transform* t = find(root, path)) return *t;
    throw NullReferenceError("no child " + std::string(path) + " below '" + root.name() + "'");
}

}  // namespace snoozle
