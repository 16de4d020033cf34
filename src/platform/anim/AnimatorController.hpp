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
};

/// A way from one state (or from any state) to another.
struct AnimatorTransition {
    std::string from;  ///< a state name, or "Any"
    std::string to;
    std::vector<TransitionCondition> conditions;
    float exitTime = -1;     ///< normalised time from which it may fire; < 0: any time
    float duration = 0.25f;  ///< cross-fade seconds
};

/// One state: a clip played at a speed, or posed at a normalised time read from a parameter.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    std::string speedParameter;  ///< multiplies the speed (may be negative)
    std::string timeParameter;   ///< when set, the state's normalised time is this parameter
    float timeOffset = 0;        ///< subtracted from the time parameter
};

/// A layer of states whose pose overrides the layers below it by its weight.
struct AnimatorLayer {
    std::string name;
    float weight = 1;
    std::string entry;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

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
};

}  // namespace snoozle
