#pragma once
#include <string>
#include <vector>

namespace snoozle {

class Animator;
class GameObject;

/// Animator triggers by position in a step's trigger lists: entry i fires only when the list
/// has it and the animator exists, so short lists and missing animators skip quietly.
class CinematicTriggers {
  public:
    /// Fires entry index of names on animator.
    static void Fire(Animator* animator, const std::vector<std::string>& names, size_t index);
    /// The animator of another character: the one on its model's first child.
    static Animator* ModelAnimator(const GameObject* model);
};

}  // namespace snoozle
