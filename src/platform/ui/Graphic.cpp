/*
 * Exposes the colour and raycast flag to scenes, and looks the rectangle up on each call rather
 * than caching a pointer.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace snoozle {

SNOOZLE_REGISTER(Graphic);

void Graphic::describe(TypeBuilder<Graphic>& b) {
    b.field("color", &Graphic::color_).field("raycastTarget", &Graphic::raycastTarget_);
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().getComponent<RectTransform>();
}

}  // namespace snoozle
