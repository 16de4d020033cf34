#pragma once
#include "platform/camera/CameraState.hpp"
#include "platform/core/Component.hpp"

namespace snoozle {

class VirtualCamera;

/// Sits on a camera and drives its pose from the live virtual cameras: the one with the
/// highest priority wins (the latest enabled among equals), and a change of winner blends over
/// `defaultBlend` scaled seconds. The first winner after the scene starts is a cut. Disabled,
/// it leaves the camera alone (code and tweens may move it); enabled again, it blends from
/// wherever the camera is back to the live virtual camera.
class CameraBrain : public Component {
    SNOOZLE_COMPONENT(CameraBrain, Component)
  public:
    float defaultBlend = 1.0f;

    /// Scene fields.
    static void describe(TypeBuilder<CameraBrain>& b);
    void onEnable() override;

    /// The virtual camera the brain shows (or blends to) now; nullptr when there is none.
    VirtualCamera* liveCamera() const { return live_.get(); }
    /// Whether a blend is under way.
    bool blending() const { return blendLeft_ > 0; }
    /// Picks the winner, advances the blend by dt and writes the camera's pose.
    void apply(float dt);

  private:
    static VirtualCamera* winner();
    void write(const CameraState& s);
    Ref<VirtualCamera> live_;
    CameraState from_;
    float blendLeft_ = 0;
    float blendLength_ = 0;
    bool cutNext_ = true;
    bool blendFromCamera_ = false;
};

}  // namespace snoozle
