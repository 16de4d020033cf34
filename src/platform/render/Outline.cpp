/*
 * Registers the component and binds its two colours and its width to scene fields.
 */
#include "platform/render/Outline.hpp"

namespace snoozle {

SNOOZLE_REGISTER(Outline);

void Outline::describe(TypeBuilder<Outline>& b) {
    b.field("color", &Outline::color)
        .field("backColor", &Outline::backColor)
        .field("width", &Outline::width);
}

}  // namespace snoozle
