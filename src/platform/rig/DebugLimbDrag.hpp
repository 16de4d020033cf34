#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/rig/FullBodyIK.hpp"

namespace snoozle {

class Camera;

/// A debugging hand for rigs: a press near a hand or foot on screen (as the main camera shows
/// it) grabs that limb, and while the pointer is held the limb's effector reaches, with
/// position weight 1, for the point under the pointer at the depth the limb had when grabbed.
/// On release the weight eases back to 0 over releaseTime (unscaled, so it works while the
/// game is paused), then the effector gets back the target and weight it had before. It reads
/// the engine's pointer, so the window's mouse and automation drags drive it alike.
class DebugLimbDrag : public Component {
    SNOOZLE_COMPONENT(DebugLimbDrag, Component)
  public:
    Ref<FullBodyIK> rig;        ///< the only rig it grabs; none: every active rig in the scene
    float pickRadius = 0.08f;   ///< how near the press must land, as a share of screen height
    float releaseTime = 0.35f;  ///< seconds the weight takes to ease from 1 back to 0

    /// Scene fields.
    static void describe(TypeBuilder<DebugLimbDrag>& b);
    void onAfterFrame() override;
    void onDisable() override;

    /// The effector being dragged now, or a null handle.
    EffectorRef held() const { return held_.effector; }
    /// Number of released limbs still easing back.
    int easingCount() const { return static_cast<int>(easing_.size()); }

  private:
    struct Grab {
        EffectorRef effector;
        Ref<GameObject> target;  ///< the object the effector reaches for, made for this grab
        Ref<Transform> previousTarget;
        float previousWeight = 0;
        float depth = 0;   ///< along the camera's view axis
        float weight = 1;  ///< while easing back
    };
    bool pick(const Camera& camera, Vec2 pixels, Grab& out);
    void follow(const Camera& camera, Vec2 pixels);
    void release();
    void ease(float dt);
    void handBack(Grab& g);

    Grab held_;
    std::vector<Grab> easing_;
};

}  // namespace snoozle
