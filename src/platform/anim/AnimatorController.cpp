/*
 * Reads an animator controller from JSON and turns the names in it into indices. fromJson reads
 * the parameters first, then each layer with its states and after them its transitions, because
 * every step checks names against what was read before it. Errors carry a path such as
 * "/layers/0/states/2/name", extended by each helper as it goes down. link runs last, over the
 * complete controller, and fills in the indices and slots that Animator uses during playback.
 */
#include "platform/anim/AnimatorController.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationError.hpp"

namespace snoozle {
namespace {

using json = nlohmann::json;

ParameterType typeOf(const std::string& s, const std::string& where) {
    if (s == "float") return ParameterType::Float;
    if (s == "int") return ParameterType::Int;
    if (s == "bool") return ParameterType::Bool;
    if (s == "trigger") return ParameterType::Trigger;
    throw AnimationError(where, "type must be float, int, bool or trigger, not \"" + s + "\"");
}

TransitionCondition::Mode modeOf(const std::string& s, const std::string& where) {
    using M = TransitionCondition::Mode;
    static const std::pair<const char*, M> kModes[] = {
        {"if", M::If},     {"ifNot", M::IfNot},   {"greater", M::Greater},
        {"less", M::Less}, {"equals", M::Equals}, {"notEqual", M::NotEqual}};
    for (const auto& [name, mode] : kModes)
        if (s == name) return mode;
    throw AnimationError(where, "unknown condition mode \"" + s + "\"");
}

// Lets JSON give booleans for defaults and thresholds: true is stored as 1 and false as 0, like
// other parameter values.
float number(const json& v) {
    return v.is_boolean() ? (v.get<bool>() ? 1.0f : 0.0f) : v.get<float>();
}

// The controller's parameters and the layer's states must already be filled in, as names are
// checked against them.
AnimatorTransition transitionOf(const json& j, const std::string& where,
                                const AnimatorController& c, const AnimatorLayer& layer) {
    AnimatorTransition t;
    t.from = j.value("from", "Any");
    t.to = j.value("to", "");
    t.exitTime = j.value("exitTime", -1.0f);
    t.duration = j.value("duration", 0.25f);
    // This also catches a missing target, since stateOf refuses states with an empty name.
    if (!layer.find(t.to)) throw AnimationError(where + "/to", "no state \"" + t.to + "\"");
    // "Any" is reserved here: as a from name it means every state, even if a state is called that.
    if (t.from != "Any" && !layer.find(t.from))
        throw AnimationError(where + "/from", "no state \"" + t.from + "\"");
    const json& conds = j.value("conditions", json::array());
    for (size_t i = 0; i < conds.size(); ++i) {
        const std::string at = where + "/conditions/" + std::to_string(i);
        TransitionCondition cond;
        cond.parameter = conds[i].value("parameter", "");
        // Animator indexes the parameter list with this condition's index when it clears triggers,
        // so an unknown name has to stop the load.
        if (c.parameterIndex(cond.parameter) < 0)
            throw AnimationError(at + "/parameter", "no parameter \"" + cond.parameter + "\"");
        cond.mode = modeOf(conds[i].value("mode", "if"), at + "/mode");
        cond.threshold = conds[i].contains("threshold") ? number(conds[i]["threshold"]) : 0;
        t.conditions.push_back(cond);
    }
    // With neither, the transition would pass its tests on each update in which its from state
    // plays.
    if (t.conditions.empty() && t.exitTime < 0)
        throw AnimationError(where, "a transition needs conditions or an exit time");
    return t;
}

AnimatorState stateOf(const json& j, const std::string& where,
                      const AnimatorController::ClipLoader& loadClip) {
    AnimatorState s;
    s.name = j.value("name", "");
    if (s.name.empty()) throw AnimationError(where + "/name", "a state needs a name");
    // The clip is optional; a state without one poses nothing and counts as finished for exit
    // times.
    if (j.contains("clip")) s.clip = loadClip(j["clip"].get<std::string>(), where + "/clip");
    s.speed = j.value("speed", 1.0f);
    s.speedParameter = j.value("speedParameter", "");
    s.timeParameter = j.value("timeParameter", "");
    s.timeOffset = j.value("timeOffset", 0.0f);
    return s;
}

AnimatorLayer layerOf(const json& j, const std::string& where, const AnimatorController& c,
                      const AnimatorController::ClipLoader& loadClip) {
    AnimatorLayer layer;
    layer.name = j.value("name", "Base");
    layer.weight = j.value("weight", 1.0f);
    const json& states = j.value("states", json::array());
    for (size_t i = 0; i < states.size(); ++i)
        layer.states.push_back(
            stateOf(states[i], where + "/states/" + std::to_string(i), loadClip));
    // Must come before the entry default below, which takes the first state.
    if (layer.states.empty()) throw AnimationError(where + "/states", "a layer needs states");
    layer.entry = j.value("entry", layer.states.front().name);
    if (!layer.find(layer.entry)) throw AnimationError(where + "/entry", "no such state");
    const json& transitions = j.value("transitions", json::array());
    for (size_t i = 0; i < transitions.size(); ++i)
        layer.transitions.push_back(
            transitionOf(transitions[i], where + "/transitions/" + std::to_string(i), c, layer));
    return layer;
}

}  // namespace

// With duplicate names the first state wins. The pointer leads into states, so it is good only
// until that vector changes.
const AnimatorState* AnimatorLayer::find(const std::string& state) const {
    for (const AnimatorState& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

namespace {
int stateIndex(const AnimatorLayer& layer, const std::string& name) {
    const AnimatorState* s = layer.find(name);
    // The distance from the start of the vector is the index: a pointer to the third state gives
    // 2.
    return s ? int(s - layer.states.data()) : -1;
}
}  // namespace

// Has to run again after states, transitions or parameters change. It stores indices and not
// pointers, so they stay right when the controller is copied or moved.
void AnimatorController::link() {
    // Starting from 0 lets link be called repeatedly without the slots growing.
    stateCount_ = 0;
    for (AnimatorLayer& layer : layers) {
        for (AnimatorState& s : layer.states) {
            // An empty name normally gives -1; Animator tests the name itself before it uses
            // either index.
            s.speedParameterIndex = parameterIndex(s.speedParameter);
            s.timeParameterIndex = parameterIndex(s.timeParameter);
            // States that share a name get the first one's index but separate slots. Slots count
            // on over layers: 3 states then 2 take 0 to 2 and 3 to 4.
            s.index = stateIndex(layer, s.name);
            s.slot = stateCount_++;
        }
        // An entry name that is not found falls back to the first state.
        layer.entryState = std::max(0, stateIndex(layer, layer.entry));
        for (AnimatorTransition& t : layer.transitions) {
            // takeTransition reads a negative fromState as a transition from any state.
            t.fromState = t.from == "Any" ? -1 : stateIndex(layer, t.from);
            t.toState = stateIndex(layer, t.to);
            for (TransitionCondition& c : t.conditions)
                c.parameterIndex = parameterIndex(c.parameter);
        }
    }
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorController AnimatorController::fromJson(const json& j, const std::string& where,
                                                const ClipLoader& loadClip) {
    if (!j.is_object()) throw AnimationError(where, "a controller is an object");
    AnimatorController c;
    const json& params = j.value("parameters", json::array());
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string at = where + "/parameters/" + std::to_string(i);
        AnimatorParameter p;
        p.name = params[i].value("name", "");
        p.type = typeOf(params[i].value("type", "float"), at + "/type");
        p.defaultValue = params[i].contains("default") ? number(params[i]["default"]) : 0;
        c.parameters.push_back(p);
    }
    const json& layers = j.value("layers", json::array());
    // c is passed along half built: its parameters are complete by now, which transitionOf needs.
    for (size_t i = 0; i < layers.size(); ++i)
        c.layers.push_back(layerOf(layers[i], where + "/layers/" + std::to_string(i), c, loadClip));
    if (c.layers.empty()) throw AnimationError(where + "/layers", "a controller needs a layer");
    c.link();
    return c;
}

}  // namespace snoozle
