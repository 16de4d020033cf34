/*
 * Turns an AnimatorController's states and parameters into local transforms, one update at a time.
 * For each layer, update moves the clip times on and lets at most one transition fire; writePose
 * then samples the clips, mixes cross-fades and layers, and writes the result. Parameters live as
 * floats in values_, in the controller's parameter order. layers_ and stateClips_ hold raw
 * pointers into what controller_ and overrideClips_ own, so a change to those owners has to be
 * followed by restart or linkClips before the next update. Curve targets are looked up once and
 * then used as indices into bindings_.
 */
#include "platform/anim/Animator.hpp"

#include <cmath>

#include "platform/anim/AnimationAssets.hpp"
#include "platform/anim/AnimationError.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene/AssetsFolder.hpp"

namespace snoozle {
namespace {

// currentState returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNone;

std::string trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    // A blank string has no first character to cut from, and substr would throw on npos.
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(" \t") - b + 1));
}

// Positions and scales mix linearly, rotations by slerp, so that they turn evenly and stay
// rotations. Vec4 keeps a rotation as x, y, z, w while the Quat constructor takes w first, hence
// the reordering both ways.
Vec4 blendValue(const Vec4& a, const Vec4& b, float t, AnimatedProperty p) {
    if (p != AnimatedProperty::Rotation) return glm::mix(a, b, t);
    const Quat q = math::slerp(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), t);
    return {q.x, q.y, q.z, q.w};
}

Vec4 valueOf(const Transform& t, AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::Position:
            return Vec4(t.localPosition(), 0);
        case AnimatedProperty::Scale:
            return Vec4(t.localScale(), 0);
        case AnimatedProperty::Rotation:
            break;
    }
    const Quat q = t.localRotation();
    return {q.x, q.y, q.z, q.w};
}

void setValue(Transform& t, AnimatedProperty p, const Vec4& v) {
    switch (p) {
        case AnimatedProperty::Position:
            t.setLocalPosition(Vec3(v));
            return;
        case AnimatedProperty::Scale:
            t.setLocalScale(Vec3(v));
            return;
        case AnimatedProperty::Rotation:
            t.setLocalRotation(glm::normalize(Quat(v.w, v.x, v.y, v.z)));
    }
}

}  // namespace

SNOOZLE_REGISTER(Animator);

void Animator::describe(TypeBuilder<Animator>& b) {
    b.field("controller", &Animator::controllerPath)
        .field("speed", &Animator::speed)
        .field("overrides", &Animator::overrides);
}

void Animator::onEnable() {
    resolve();
    restart();
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Keeps a later onEnable from loading controllerPath over this controller; the override lines
    // are not read then either.
    resolved_ = true;
    restart();
}

void Animator::setOverride(const std::string& name, std::shared_ptr<const AnimationClip> clip) {
    if (clip) {
        overrideClips_[name] = std::move(clip);
    } else {
        overrideClips_.erase(name);
    }
    // Replacing or erasing an override can free a clip that stateClips_ still points at, so the
    // table is rebuilt at once.
    linkClips();
}

// The clip each state plays, with the overrides applied, by state slot: looked up here once
// rather than by clip name on every step.
void Animator::linkClips() {
    stateClips_.clear();
    if (!controller_) return;
    // Slots run on across layers: 3 states in one layer and 2 in the next need 5 entries. States
    // without a clip keep nullptr.
    stateClips_.resize(size_t(controller_->stateCount()), nullptr);
    for (const AnimatorLayer& layer : controller_->layers)
        for (const AnimatorState& s : layer.states) {
            if (!s.clip) continue;
            auto it = overrideClips_.find(s.clip->name);
            stateClips_[size_t(s.slot)] =
                it != overrideClips_.end() ? it->second.get() : s.clip.get();
        }
}

// Loads the controller and override clips named in the scene, once; a broken file is logged
// and leaves the animator without a controller rather than stopping the scene.
void Animator::resolve() {
    if (resolved_) return;
    // Set before loading, so that a failed load is not tried again at the next enable.
    resolved_ = true;
    const auto root = buildAssetsFolder();
    try {
        if (!controllerPath.empty())
            controller_ = AnimationAssets::controller(root / controllerPath.path, root);
        // "Walk -> clips/run.json" splits at its first arrow into the clip name "Walk" and the
        // path "clips/run.json". A line that throws ends the loop; the controller and the
        // overrides set before it stay in use.
        for (const std::string& line : overrides) {
            const auto arrow = line.find("->");
            if (arrow == std::string::npos)
                throw AnimationError(name(), "override \"" + line + "\" is not \"Clip -> path\"");
            setOverride(
                trimmed(std::string_view(line).substr(0, arrow)),
                AnimationAssets::clip(root / trimmed(std::string_view(line).substr(arrow + 2))));
        }
    } catch (const AnimationError& e) {
        Log::problem(std::string("Animator on '") + name() + "': " + e.what());
    }
}

// Puts parameters and layers back to their starting values. bindings_ and clipBindings_ are kept,
// since they depend on clips and target objects and not on what is playing.
void Animator::restart() {
    values_.clear();
    layers_.clear();
    linkClips();
    if (!controller_) return;
    for (const auto& p : controller_->parameters)
        values_.push_back(p.defaultValue);
    for (const auto& layer : controller_->layers) {
        LayerRun run;
        run.now.state = &layer.states[size_t(layer.entryState)];
        layers_.push_back(run);
    }
}

bool Animator::writable() const {
    return gameObject().activeInHierarchy();
}

void Animator::param(std::string_view name, float value) {
    if (!controller_ || !writable()) return;
    const int i = controller_->parameterIndex(name);
    // restart gave values_ one entry per controller parameter, so an index found by name fits.
    if (i >= 0) values_[size_t(i)] = value;
}

void Animator::setTrigger(std::string_view name) {
    param(name, 1);
}
void Animator::resetTrigger(std::string_view name) {
    param(name, 0);
}
void Animator::setFloat(std::string_view name, float value) {
    param(name, value);
}
void Animator::setInt(std::string_view name, int value) {
    param(name, float(value));
}
void Animator::setBool(std::string_view name, bool value) {
    param(name, value ? 1.0f : 0.0f);
}

float Animator::getFloat(std::string_view name) const {
    return valueAt(controller_ ? controller_->parameterIndex(name) : -1);
}

// Names that did not resolve carry index -1 and read as 0 here, which lets callers pass an index
// on unchecked.
float Animator::valueAt(int i) const {
    return i >= 0 && size_t(i) < values_.size() ? values_[size_t(i)] : 0.0f;
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
    if (!controller_ || layer < 0 || size_t(layer) >= layers_.size()) return;
    const AnimatorState* s = controller_->layers[size_t(layer)].find(state);
    if (!s) return;
    LayerRun& run = layers_[size_t(layer)];
    const AnimationClip* clip = clipOf(s);
    // Playing::time is in seconds: a normalised time of 0.5 in a 2 s clip starts at 1 s.
    run.now = {s, clip ? normalizedTime * clip->length : 0};
    // Ends a running cross-fade; with fadeLength 0 the state in before is neither advanced nor
    // sampled.
    run.fade = run.fadeLength = 0;
}

const std::string& Animator::currentState(int layer) const {
    if (layer < 0 || size_t(layer) >= layers_.size() || !layers_[size_t(layer)].now.state)
        return kNone;
    return layers_[size_t(layer)].now.state->name;
}

float Animator::normalizedTime(int layer) const {
    if (layer < 0 || size_t(layer) >= layers_.size()) return 0;
    const Playing& p = layers_[size_t(layer)].now;
    const AnimationClip* clip = clipOf(p.state);
    // Looping clips keep counting: 5 s into a 2 s clip gives 2.5.
    return clip ? p.time / clip->length : 0;
}

bool Animator::inTransition(int layer) const {
    return layer >= 0 && size_t(layer) < layers_.size() && layers_[size_t(layer)].fadeLength > 0;
}

// A slot of -1 becomes a huge size_t and fails the range test, so a state that was not linked
// counts as having no clip.
const AnimationClip* Animator::clipOf(const AnimatorState* s) const {
    return s && size_t(s->slot) < stateClips_.size() ? stateClips_[size_t(s->slot)] : nullptr;
}

float Animator::clipTime(const Playing& p) const {
    const AnimationClip* clip = clipOf(p.state);
    if (!clip) return 0;
    // Reads the parameter again instead of p.time, because a transition taken in this update has
    // just set p.time to 0.
    if (!p.state->timeParameter.empty())
        return normalizedFromParameter(*p.state, *clip) * clip->length;
    if (!clip->loop) return std::clamp(p.time, 0.0f, clip->length);
    // fmod keeps the sign of the time, so playing backwards needs the shift: -0.5 in a 2 s clip
    // becomes 1.5.
    const float t = std::fmod(p.time, clip->length);
    return t < 0 ? t + clip->length : t;
}

// A posed state's normalised time: its parameter less its offset, wrapped for looping clips.
float Animator::normalizedFromParameter(const AnimatorState& s, const AnimationClip& clip) const {
    // A parameter of 0.1 less an offset of 0.25 gives -0.15, which a looping clip wraps to 0.85
    // and any other clip clamps to 0.
    const float n = valueAt(s.timeParameterIndex) - s.timeOffset;
    return clip.loop ? n - std::floor(n) : std::clamp(n, 0.0f, 1.0f);
}

void Animator::update(float dt) {
    if (!controller_) return;
    dt *= speed;
    // Layers run in order and share values_, so a trigger used by one layer is already cleared
    // when the next layer tests it. Advancing before the transition test lets exit times see this
    // frame's time.
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerRun& run = layers_[l];
        advance(run, dt);
        takeTransition(run, controller_->layers[l]);
    }
    writePose();
}

void Animator::advance(LayerRun& run, float dt) {
    // Moves one playing state on. Events are asked for only for the current state, so one that is
    // fading out stays silent.
    auto step = [&](Playing& p, bool events) {
        const AnimationClip* clip = clipOf(p.state);
        if (!clip) return;
        // A posed state follows its parameter alone: speed and dt do not move it, and it returns
        // before events could fire.
        if (!p.state->timeParameter.empty()) {
            p.time = normalizedFromParameter(*p.state, *clip) * clip->length;
            return;
        }
        const float rate =
            p.state->speed *
            (p.state->speedParameter.empty() ? 1 : valueAt(p.state->speedParameterIndex));
        const float before = p.time;
        p.time += dt * rate;
        // Stopping exactly at the end gives a normalised time of 1, which an exit time of 1 needs.
        // Later steps then start and end at the same time and fire no more events.
        if (!clip->loop) p.time = std::clamp(p.time, 0.0f, clip->length);
        if (events) fireEvents(*clip, before, p.time);
    };
    step(run.now, true);
    if (run.fadeLength <= 0) return;
    step(run.before, false);
    // The absolute value lets a cross-fade finish during backward playback too; at speed 0 it
    // stands still.
    run.fade += std::abs(dt);
    if (run.fade >= run.fadeLength) run.fade = run.fadeLength = 0;
}

// Calls the operation of every event passed between two clip times, either way, on every
// component of this object that knows it.
void Animator::fireEvents(const AnimationClip& clip, float from, float to) {
    if (clip.events.empty() || from == to) return;
    const float lo = std::min(from, to), hi = std::max(from, to);
    const float length = clip.length;
    // Looping times are unwrapped, so a step can span several passes. From 1.5 to 4.5 in a 2 s
    // clip covers passes 0 to 2; an event at 1 s falls at 1, 3 and 5, and just the one at 3 fires.
    // The cap of 64 further passes bounds the work of a huge step.
    const int first = clip.loop ? int(std::floor(lo / length)) : 0;
    const int last = clip.loop ? std::min(int(std::floor(hi / length)), first + 64) : 0;
    for (int cycle = first; cycle <= last; ++cycle)
        for (const AnimationEvent& e : clip.events) {
            const float at = e.time + float(cycle) * length;
            // The start of the step is left out and its end counted, in both directions, so an
            // event right on the border of two steps fires once: 0.5 to 1 fires an event at 1, 1
            // to 1.5 does not.
            const bool crossed = from < to ? (at > lo && at <= hi) : (at >= lo && at < hi);
            if (!crossed) continue;
            for (Component* c : gameObject().getComponents<Component>())
                Scene::guarded(*c, "animation event", [&] { c->callByName(e.name); });
        }
}

bool Animator::holds(const TransitionCondition& c) const {
    const float v = valueAt(c.parameterIndex);
    switch (c.mode) {
        case TransitionCondition::Mode::If:
            return v != 0;
        case TransitionCondition::Mode::IfNot:
            return v == 0;
        case TransitionCondition::Mode::Greater:
            return v > c.threshold;
        case TransitionCondition::Mode::Less:
            return v < c.threshold;
        // Exact comparison works for ints and bools, as floats hold whole numbers exactly up to
        // 16777216.
        case TransitionCondition::Mode::Equals:
            return v == c.threshold;
        case TransitionCondition::Mode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

// Takes the first transition in list order that passes, so that order is the priority. The loop
// ends there, which limits a layer to one transition per update.
void Animator::takeTransition(LayerRun& run, const AnimatorLayer& layer) {
    const AnimatorState* now = run.now.state;
    if (!now) return;
    const AnimationClip* clip = clipOf(now);
    // A state without a clip counts as finished, so exit times up to 1 let it leave at once.
    const float normalized = clip ? run.now.time / clip->length : 1.0f;
    for (const AnimatorTransition& t : layer.transitions) {
        const bool fromAny = t.fromState < 0;
        // A transition from any state is skipped when its target is already playing; otherwise it
        // would restart that state as long as its conditions held.
        if (fromAny ? t.toState == now->index : t.fromState != now->index) continue;
        if (t.exitTime >= 0 && normalized < t.exitTime) continue;
        bool all = true;
        for (const auto& c : t.conditions)
            all = all && holds(c);
        // Triggers are cleared only past this point, so a transition that fails on another
        // condition leaves them set.
        if (!all) continue;
        // A transition uses up the triggers it tested.
        for (const auto& c : t.conditions) {
            const int i = c.parameterIndex;
            if (controller_->parameters[size_t(i)].type == ParameterType::Trigger)
                values_[size_t(i)] = 0;
        }
        // When a cross-fade is still running, its target becomes the state to fade from and the
        // older state is dropped. A duration of 0 leaves fadeLength at 0, which makes a cut.
        run.before = run.now;
        run.now = {&layer.states[size_t(t.toState)], 0};
        run.fade = 0;
        run.fadeLength = std::max(0.0f, t.duration);
        return;
    }
}

// Gives an object path and property one shared index, so that clips and layers animating the same
// thing meet in the same pose slot. The key adds the property as one digit: "Arm" with property
// value 1 is "Arm#1". A path that finds no object still gets a binding, with an empty target that
// sampling skips.
int Animator::bindingFor(const std::string& path, AnimatedProperty property) {
    const std::string key = path + '#' + char('0' + int(property));
    if (auto it = bindingIndex_.find(key); it != bindingIndex_.end()) return it->second;
    Transform* target = path.empty() ? &transform() : transform().find(path);
    const int index = static_cast<int>(bindings_.size());
    bindings_.push_back({Ref<Transform>(target), property});
    bindingIndex_[key] = index;
    return index;
}

// The list has one entry per curve in curve order, which samplePlaying relies on to pair ids[i]
// with curves[i].
const std::vector<int>& Animator::bindingsOf(const AnimationClip& clip) {
    auto it = clipBindings_.find(&clip);
    if (it != clipBindings_.end()) return it->second;
    std::vector<int> list;
    for (const AnimationCurve& c : clip.curves)
        list.push_back(bindingFor(c.path, c.property));
    return clipBindings_[&clip] = std::move(list);
}

// Samples one playing state into the layer pose: set outright, or mixed over what the layer
// (or, where the layer has nothing yet, the object) holds by weight.
void Animator::samplePlaying(const Playing& p, float weight, bool blendOver) {
    const AnimationClip* clip = clipOf(p.state);
    if (!clip) return;
    const std::vector<int>& ids = bindingsOf(*clip);
    // bindingsOf may just have added bindings for a clip not seen before, so the arrays grow after
    // that call.
    layerPose_.resize(bindings_.size());
    layerPosed_.resize(bindings_.size(), 0);
    const float t = clipTime(p);
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto b = size_t(ids[i]);
        Transform* target = bindings_[b].target.get();
        if (!target) continue;
        const Vec4 v = clip->curves[i].sample(t);
        const AnimatedProperty prop = bindings_[b].property;
        if (!blendOver) {
            layerPose_[b] = v;
        } else {
            // A weight of 0.25 takes a position from 0 to 1 when the clip says 4.
            const Vec4 under = layerPosed_[b] ? layerPose_[b] : valueOf(*target, prop);
            layerPose_[b] = blendValue(under, v, weight, prop);
        }
        layerPosed_[b] = 1;
    }
}

// Builds the whole pose in pose_ and writes it at the end, so that valueOf reads the transforms as
// they were before this pass. The posed flags tell a real zero from a property that no clip has
// set; unset ones are left alone on the object.
void Animator::writePose() {
    pose_.assign(bindings_.size(), Vec4(0));
    posed_.assign(bindings_.size(), 0);
    for (size_t l = 0; l < layers_.size(); ++l) {
        const LayerRun& run = layers_[l];
        layerPosed_.assign(bindings_.size(), 0);
        if (run.fadeLength > 0) {
            samplePlaying(run.before, 1, false);
            // The old state is laid down in full and the new one mixed over it: 0.1 s into a 0.25
            // s fade weighs 0.4.
            samplePlaying(run.now, run.fade / run.fadeLength, true);
        } else {
            samplePlaying(run.now, 1, false);
        }
        // The bottom layer's own weight is not used; it applies in full.
        const float w = l == 0 ? 1.0f : std::clamp(controller_->layers[l].weight, 0.0f, 1.0f);
        // Sampling this layer may have added bindings, so the pose arrays catch up before they are
        // indexed.
        pose_.resize(bindings_.size());
        posed_.resize(bindings_.size(), 0);
        for (size_t b = 0; b < layerPosed_.size(); ++b) {
            if (!layerPosed_[b]) continue;
            Transform* target = bindings_[b].target.get();
            const Vec4 under = posed_[b] ? pose_[b] : valueOf(*target, bindings_[b].property);
            pose_[b] = blendValue(under, layerPose_[b], w, bindings_[b].property);
            posed_[b] = 1;
        }
    }
    for (size_t b = 0; b < posed_.size(); ++b)
        if (posed_[b])
            if (Transform* target = bindings_[b].target.get())
                setValue(*target, bindings_[b].property, pose_[b]);
}

}  // namespace snoozle
