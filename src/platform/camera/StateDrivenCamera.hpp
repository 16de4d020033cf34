#pragma once
#include <string>
#include <vector>

#include "platform/camera/VirtualCamera.hpp"

namespace snoozle {

/// A virtual camera made of its child virtual cameras: its state names the live child (the
/// child with the state's name) and changing state blends to it. With an Animator on the same
/// object the animator's current state is the state and triggers go to the animator; without
/// one, triggers pick states through the "Trigger -> State" lines of `transitions`. Unknown
/// triggers are ignored.
class StateDrivenCamera : public VirtualCamera {
    SNOOZLE_COMPONENT(StateDrivenCamera, VirtualCamera)
  public:
    std::vector<std::string> transitions;  ///< "Trigger -> State" lines
    std::string defaultState;              ///< "" = the first child virtual camera
    float blendTime = 0.5f;                ///< seconds of a state change's blend

    /// Scene fields.
    static void describe(TypeBuilder<StateDrivenCamera>& b);
    void onEnable() override;

    /// Fires a trigger; returns false (and changes nothing) when no transition has it.
    bool trigger(std::string_view name);
    /// Makes the child named state live, blending from what the rig shows now; false when
    /// there is no such child.
    bool setState(const std::string& state);
    /// The current state's name.
    const std::string& currentState() const { return state_; }
    /// The child camera shown now (nullptr when there is none).
    VirtualCamera* liveChild() const;
    /// Blends between its children (its own transform is left alone).
    void updateState(float dt) override;
    /// What the rig shows now.
    CameraState state() const override { return output_; }

  private:
    VirtualCamera* childNamed(const std::string& name) const;
    std::string state_;
    CameraState from_;
    CameraState output_;
    float blendLeft_ = 0;
    bool hasOutput_ = false;
};

}  // namespace snoozle
