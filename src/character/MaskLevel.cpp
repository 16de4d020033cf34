/*
 * Registers a component of plain scene data, with four fields filled under the names given here
 * and no behaviour of its own.
 */
#include "character/MaskLevel.hpp"

#include "platform/core/GameObject.hpp"

namespace snoozle {

SNOOZLE_REGISTER(MaskLevel);

void MaskLevel::describe(TypeBuilder<MaskLevel>& b) {
    b.field("isGuilty", &MaskLevel::isGuilty)
        .field("var1", &MaskLevel::var1)
        .field("thiefVar", &MaskLevel::thiefVar)
        .field("maskOffText", &MaskLevel::maskOffText);
}

}  // namespace snoozle
