#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace snoozle {

/// A mask of the masked-suspects level: a tap pulls it off and shows who is behind it.
class MaskLevel : public Component {
    SNOOZLE_COMPONENT(MaskLevel, Component)
  public:
    bool isGuilty = false;
    Ref<GameObject> var1;      ///< the suspect's normal look
    Ref<GameObject> thiefVar;  ///< the thief's look
    std::string maskOffText;   ///< shown when the mask comes off

    /// Scene fields.
    static void describe(TypeBuilder<MaskLevel>& b);
};

}  // namespace snoozle
