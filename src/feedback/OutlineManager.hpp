#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

class Outline;

/// The outline set-up of a level: at start it collects every outline of the scene, recolours
/// them when changeColor is on (the orange outlines of the A/B switch areOutlinesOrange) and,
/// under the switch grabObjectsBeforCharacter, hides those of the "ThrowObject" props, which a
/// tap flings away before the sleeper gets there. From the first frame (when the A/B values are
/// in) the outlines pulse, their width swelling from 1 to 6 and back, while the sleeper's
/// canOutlinePulsate or the switch outlinePulsate is on.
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
    /// Starts the pulse on the first frame, when asked for.
    void onFrame() override;
    /// changeColor = the A/B switch areOutlinesOrange.
    void SetupAbTestValuesOne();
    /// Whether the outlines are pulsing.
    bool pulsing() const { return pulsing_; }

  private:
    void startPulse();
    bool pulseChecked_ = false;
    bool pulsing_ = false;
};

}  // namespace snoozle
