#pragma once
#include <cstdint>

#include "platform/camera/CameraState.hpp"
#include "platform/core/Component.hpp"

namespace snoozle {

class Transform;

/// A camera pose that the brain (or a state-driven rig) can show: it follows a target with an
/// offset and looks at another, each with damping, and writes its pose into its own transform.
/// Without targets its transform's pose is used as authored or moved by code.
class VirtualCamera : public Component {
    SNOOZLE_COMPONENT(VirtualCamera, Component)
  public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vec3 followOffset{0, 0, 0};  ///< world-space offset from the follow target
    float followDamping = 0;     ///< seconds to close most of the gap (0: rigid)
    float lookAtDamping = 0;     ///< seconds to turn most of the way (0: at once)
    float fieldOfView = 60;

    /// Scene fields.
    static void describe(TypeBuilder<VirtualCamera>& b);
    void onEnable() override;

    /// Moves towards the targets by dt scaled seconds and writes the pose into the transform.
    virtual void updateState(float dt);
    /// What this camera shows now.
    virtual CameraState state() const;
    /// Whether a state-driven rig above this camera chooses it, rather than the brain.
    bool managed() const;
    /// Grows each time a camera is enabled; among equal priorities the latest wins.
    uint64_t activation() const { return activation_; }
    /// Jumps to the targets at the next update instead of damping towards them.
    void snapNextUpdate() { snap_ = true; }

  private:
    uint64_t activation_ = 0;
    bool snap_ = true;
};

}  // namespace snoozle
