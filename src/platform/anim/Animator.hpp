#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimatorController.hpp"
#include "platform/core/Component.hpp"
#include "platform/scene/AssetRef.hpp"

namespace snoozle {

class Transform;

/// Plays an animator controller on the objects below it: each layer runs one state (with a
/// cross-fade after a transition), layers override those below by weight, and the pose is
/// written into local transforms in the animators step of the frame. Unknown parameter and
/// trigger names are ignored; triggers stay set until a transition uses them. While its
/// object is inactive it ignores parameter writes; when it becomes active again it restarts
/// from the entry states with default parameters.
class Animator : public Component {
    SNOOZLE_COMPONENT(Animator, Component)
  public:
    AssetRef controllerPath{AssetKind::AnimationController};  ///< the controller asset
    float speed = 1;                     ///< playback speed (0 freezes, negative plays back)
    std::vector<std::string> overrides;  ///< "ClipName -> clip asset path" lines

    /// Scene fields.
    static void describe(TypeBuilder<Animator>& b);
    void onEnable() override;

    /// Uses a controller (made in code or loaded) and restarts from its entry states.
    void setController(std::shared_ptr<const AnimatorController> controller);
    /// The controller in use (nullptr when none).
    const AnimatorController* controller() const { return controller_.get(); }
    /// Plays clip instead of every clip named name, from the next update.
    void setOverride(const std::string& name, std::shared_ptr<const AnimationClip> clip);

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setFloat(std::string_view name, float value);
    void setInt(std::string_view name, int value);
    void setBool(std::string_view name, bool value);
    /// The parameter's value (0 when unknown).
    float getFloat(std::string_view name) const;
    int getInt(std::string_view name) const { return static_cast<int>(getFloat(name)); }
    bool getBool(std::string_view name) const { return getFloat(name) != 0; }

    /// Jumps a layer to a state at a normalised time, without a cross-fade.
    void play(const std::string& state, int layer = 0, float normalizedTime = 0);
    /// The state a layer plays (the target of a running cross-fade); "" without a controller.
    const std::string& currentState(int layer = 0) const;
    /// The current state's normalised time (1 = one pass of its clip).
    float normalizedTime(int layer = 0) const;
    /// Whether a layer is cross-fading.
    bool inTransition(int layer = 0) const;
    /// Advances by dt scaled seconds (times the playback speed) and writes the pose.
    void update(float dt);

  private:
    struct Playing {
        const AnimatorState* state = nullptr;
        float time = 0;  ///< seconds into the clip, unwrapped
    };
    struct LayerRun {
        Playing now, before;
        float fade = 0, fadeLength = 0;
    };
    struct Binding {
        Ref<Transform> target;
        AnimatedProperty property;
    };
    bool writable() const;
    void param(std::string_view name, float value);
    void restart();
    void resolve();
    const AnimationClip* clipOf(const AnimatorState* s) const;
    void linkClips();
    float valueAt(int parameterIndex) const;
    float clipTime(const Playing& p) const;
    float normalizedFromParameter(const AnimatorState& s, const AnimationClip& clip) const;
    void advance(LayerRun& run, float dt);
    void fireEvents(const AnimationClip& clip, float from, float to);
    void takeTransition(LayerRun& run, const AnimatorLayer& layer);
    bool holds(const TransitionCondition& c) const;
    void samplePlaying(const Playing& p, float weight, bool blendOver);
    const std::vector<int>& bindingsOf(const AnimationClip& clip);
    int bindingFor(const std::string& path, AnimatedProperty property);
    void writePose();

    std::shared_ptr<const AnimatorController> controller_;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> overrideClips_;
    std::vector<const AnimationClip*> stateClips_;  ///< by state slot, overrides applied
    std::vector<float> values_;
    std::vector<LayerRun> layers_;
    std::vector<Binding> bindings_;
    std::unordered_map<std::string, int> bindingIndex_;
    std::unordered_map<const AnimationClip*, std::vector<int>> clipBindings_;
    std::vector<Vec4> pose_, layerPose_;
    std::vector<char> posed_, layerPosed_;
    bool resolved_ = false;
};

}  // namespace snoozle
