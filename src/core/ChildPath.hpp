#pragma once
#include <string_view>

namespace snoozle {

class Transform;

/// Child-index paths ("2/1/4": child 4 of child 1 of child 2) below a transform. The paths
/// themselves are named constants in the path headers (CanvasPaths, CharacterPaths), and each
/// class that walks one declares it with requireChild/requireChildOf, so the scene checker
/// reports a scene that lacks it before play.
class ChildPath {
  public:
    /// The transform at path below root ("" is root itself), or nullptr when an index is
    /// missing or the path is not a list of numbers.
    static Transform* find(Transform& root, std::string_view path);
    /// The same, below a transform that may be null.
    static Transform* find(Transform* root, std::string_view path);
    /// The transform at path; throws NullReferenceError naming the path when it is missing.
    static Transform& at(Transform& root, std::string_view path);
};

}  // namespace snoozle
