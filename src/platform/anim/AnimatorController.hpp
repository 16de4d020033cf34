#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationClip.hpp"

namespace snoozle {

/// The kinds of animator parameters.
enum class ParameterType { Float, Int, Bool, Trigger };

/// A parameter with its default value (ints and bools are stored as floats).
struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0;
};

/// A test of one parameter; a transition fires when all of its conditions hold.
struct TransitionCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
    int parameterIndex = -1;  ///< resolved by AnimatorController::link
};

/// A way from one state (or from any state) to another.
struct AnimatorTransition {
    std::string from;  ///< a state name, or "Any"
    std::string to;
    std::vector<TransitionCondition> conditions;
    float exitTime = -1;     ///< normalised time from which it may fire; < 0: any time
    float duration = 0.25f;  ///< cross-fade seconds
    int fromState = -1;      ///< index of the from state in its layer (-1: any); by link
    int toState = -1;        ///< index of the to state in its layer; by link
};

/// One state: a clip played at a speed, or posed at a normalised time read from a parameter.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    std::string speedParameter;  ///< multiplies the speed (may be negative)
    std::string timeParameter;   ///< when set, the state's normalised time is this parameter
    float timeOffset = 0;        ///< subtracted from the time parameter
    // Resolved by AnimatorController::link, so that playing compares no names.
    int speedParameterIndex = -1;
    int timeParameterIndex = -1;
    int index = -1;  ///< in its layer: the first state of this name (names are the identity)
    int slot = -1;   ///< across the controller's layers, for per-animator tables
};

/// A layer of states whose pose overrides the layers below it by its weight.
struct AnimatorLayer {
    std::string name;
    float weight = 1;
    std::string entry;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int entryState = 0;  ///< index of the entry state; by AnimatorController::link

    /// The state of that name, or nullptr.
    const AnimatorState* find(const std::string& state) const;
};

/// States, transitions and parameters of an animator, shared by every animator that uses it.
class AnimatorController {
  public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    /// Reads a controller; clips are loaded through loadClip(path, where) by their asset path.
    using ClipLoader =
        std::function<std::shared_ptr<const AnimationClip>(const std::string&, const std::string&)>;
    /// Reads a controller; throws AnimationError naming the JSON path of a bad value.
    static AnimatorController fromJson(const nlohmann::json& j, const std::string& where,
                                       const ClipLoader& loadClip);
    /// Index of a parameter, or -1.
    int parameterIndex(std::string_view name) const;
    /// Resolves every state and parameter name to its index (fromJson does it; a controller
    /// built in code calls it once it is complete). Unknown names resolve to -1.
    void link();
    /// Number of states over all layers (the range of AnimatorState::slot).
    int stateCount() const { return stateCount_; }

  private:
    int stateCount_ = 0;
};

}  // namespace snoozle
