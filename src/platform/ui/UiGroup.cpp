/*
 * Tells for a single object whether the groups on it and its ancestors let it show, and how opaque
 * they leave it, by walking up the parent chain.
 */
#include "platform/ui/UiGroup.hpp"

#include "platform/core/GameObject.hpp"

namespace snoozle {

SNOOZLE_REGISTER(UiGroup);

void UiGroup::describe(TypeBuilder<UiGroup>& b) {
    b.field("visible", &UiGroup::visible_).field("alpha", &UiGroup::alpha_);
    b.method("setVisible", &UiGroup::setVisible);
}

bool UiGroup::shownInHierarchy(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const UiGroup* g : t->gameObject().getComponents<UiGroup>())
            if (g->hides()) return false;
    return true;
}

// Starts at 1, so an object without groups is opaque; alphas 0.5 and 0.4 give 0.2.
float UiGroup::alphaInHierarchy(const GameObject& object) {
    float a = 1;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const UiGroup* g : t->gameObject().getComponents<UiGroup>())
            if (g->enabled()) a *= g->alpha_;
    return a;
}

}  // namespace snoozle
