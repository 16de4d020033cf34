#pragma once
#include "platform/core/Component.hpp"

namespace snoozle {

class SnoozleCharacter;

/// Links a path of a swing level to the paths around it, for height-path switching.
class PathBehavior : public Component {
    SNOOZLE_COMPONENT(PathBehavior, Component)
  public:
    Ref<Transform> nextRestrictionPath;  ///< the path that becomes the height path next
    Ref<Transform> lowerPath;            ///< the path below this one
    Ref<SnoozleCharacter> snoozleCharacter;

    /// Scene fields.
    static void describe(TypeBuilder<PathBehavior>& b);
    /// Finds the character.
    void onStart() override;
};

}  // namespace snoozle
