#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

class Outline;

/// The outline set-up of a level: at start it collects every outline of the scene, recolours
/// them when changeColor is on (the orange outlines of the A/B switch areOutlinesOrange) and,
/// under the switch grabObjectsBeforCharacter, hides those of the "ThrowObject" props, which a
/// tap flings away before the sleeper gets there. The pulse of the outlines is the level
/// screen's (canOutlinePulsate).
class OutlineManager : public Component {
    SNOOZLE_COMPONENT(OutlineManager, Component)
  public:
    bool changeColor = false;                          ///< set from the A/B switches at start
    Vec4 outlineColor{1, 0.45f, 0.05f, 1};             ///< the orange of the variant
    std::vector<Ref<Outline>> levelOutlinables;        ///< every outline of the level
    std::vector<Ref<Outline>> throwObjectOutlinables;  ///< those on "ThrowObject" props

    /// Scene fields and the operation callable by name.
    static void describe(TypeBuilder<OutlineManager>& b);
    /// Reads the A/B switches, then collects, recolours and hides as above.
    void onStart() override;
    /// changeColor = the A/B switch areOutlinesOrange.
    void SetupAbTestValuesOne();
};

}  // namespace snoozle
