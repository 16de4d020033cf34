#pragma once
#include "platform/core/Component.hpp"

namespace snoozle {

class SkinnedMeshRenderer;

/// Binds a clothing or skin mesh to the character's skeleton: its own skinned mesh takes the
/// bone list (and root bone) of targetSkin, so it deforms with the character.
class CoderTessaly : public Component {
    SNOOZLE_COMPONENT(CoderTessaly, Component)
  public:
    Ref<SkinnedMeshRenderer> targetSkin;  ///< the character's skinned mesh

    /// Scene fields and the operation callable by name.
    static void describe(TypeBuilder<CoderTessaly>& b);
    /// Binds at start.
    void onStart() override;
    /// Binds now, when targetSkin is set (a skin put on at run time).
    void TargetSkinSetu();
};

}  // namespace snoozle
