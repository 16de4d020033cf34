/*
 * Fires animator triggers by list position and finds a model's animator, turning a missing model,
 * child, animator or entry into no action.
 */
#include "cinematics/CinematicTriggers.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {

void CinematicTriggers::Fire(Animator* animator, const std::vector<std::string>& names,
                             size_t index) {
    if (animator && index < names.size()) animator->setTrigger(names[index]);
}

Animator* CinematicTriggers::ModelAnimator(const GameObject* model) {
    // A null model and a model without children both end in a null result, which Fire accepts.
    const Transform* first = model ? model->transform().childOrNull(0) : nullptr;
    return first ? first->gameObject().getComponent<Animator>() : nullptr;
}

}  // namespace snoozle
