/*
 * Shows one child virtual camera at a time, chosen by a state that holds the child's name. The
 * state follows an Animator on the same object or, without one, the transitions that trigger looks
 * up; setState records a change and starts a blend from the last output. updateState reads the
 * live child's pose and leaves the mix in output_, so the children must be updated before the rig.
 */
#include "platform/camera/StateDrivenCamera.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {
namespace {
std::string trimmed(std::string_view s) {
    const auto begin = s.find_first_not_of(" \t");
    // Text of blanks only gives an empty string.
    if (begin == std::string_view::npos) return {};
    const auto end = s.find_last_not_of(" \t");
    return std::string(s.substr(begin, end - begin + 1));
}

// Ease in and out, so a blend leaves and arrives without a jolt.
float smooth(float t) {
    return t * t * (3 - 2 * t);
}
}  // namespace

SNOOZLE_REGISTER(StateDrivenCamera);

void StateDrivenCamera::describe(TypeBuilder<StateDrivenCamera>& b) {
    b.field("transitions", &StateDrivenCamera::transitions)
        .field("defaultState", &StateDrivenCamera::defaultState)
        .field("blendTime", &StateDrivenCamera::blendTime)
        .method("trigger", &StateDrivenCamera::trigger);
}

void StateDrivenCamera::onEnable() {
    VirtualCamera::onEnable();
    blendLeft_ = 0;
    hasOutput_ = false;  // the first pose after enabling is a cut
}

bool StateDrivenCamera::trigger(std::string_view name) {
    // With an animator the transitions list is not used: the trigger is passed on, and the camera
    // changes only when updateState sees a new animator state. The result tells whether the
    // controller has that parameter.
    if (Animator* animator = gameObject().getComponent<Animator>()) {
        const bool known =
            animator->controller() && animator->controller()->parameterIndex(name) >= 0;
        animator->setTrigger(name);
        return known;
    }
    // A line "Aim -> Close" makes the trigger Aim switch to the child named Close. Lines without
    // an arrow are skipped, and the first match decides even if its child is not available.
    for (const std::string& line : transitions) {
        const auto arrow = line.find("->");
        if (arrow == std::string::npos || trimmed(line.substr(0, arrow)) != name) continue;
        return setState(trimmed(std::string_view(line).substr(arrow + 2)));
    }
    return false;
}

bool StateDrivenCamera::setState(const std::string& next) {
    if (!childNamed(next)) return false;
    // updateState asks for the animator's state on every call, so a repeated name must not restart
    // the blend.
    if (next == state_) return true;
    state_ = next;
    // Blending from the last output, not from the old child's pose, avoids a jump when the state
    // changes in mid-blend.
    from_ = output_;
    blendLeft_ = hasOutput_ ? blendTime : 0;
    return true;
}

// Searches direct children in order and ignores inactive cameras; an empty name accepts the first
// active one.
VirtualCamera* StateDrivenCamera::childNamed(const std::string& name) const {
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* cam = t.child(i).gameObject().getComponent<VirtualCamera>();
        if (cam && cam->isActiveAndEnabled() && (name.empty() || cam->name() == name)) return cam;
    }
    return nullptr;
}

VirtualCamera* StateDrivenCamera::liveChild() const {
    VirtualCamera* named = childNamed(state_);
    return named ? named : childNamed({});
}

// setState refuses a name without an active child, so an animator state that has no camera leaves
// the former one live.
void StateDrivenCamera::updateState(float dt) {
    // With an animator beside it, the animator's state names the live child.
    if (const Animator* animator = gameObject().getComponent<Animator>())
        if (!animator->currentState().empty()) setState(animator->currentState());
    if (state_.empty() || !childNamed(state_)) {
        // No state yet, or its camera went away: cut to the default one.
        const VirtualCamera* pick = childNamed(defaultState);
        if (!pick) pick = childNamed({});
        // With no active child at all, the last output stays as it was.
        if (!pick) return;
        state_ = pick->name();
        blendLeft_ = 0;
    }
    const VirtualCamera* live = liveChild();
    const CameraState target = live->state();
    // With a blendTime of 2 and 0.5 s left, the progress of 0.75 is eased to about 0.844. A
    // blendTime of 0 goes straight to the target.
    if (blendLeft_ > 0 && blendTime > 0) {
        blendLeft_ = std::max(0.0f, blendLeft_ - dt);
        output_ = CameraState::blend(from_, target, smooth(1 - blendLeft_ / blendTime));
    } else {
        blendLeft_ = 0;
        output_ = target;
    }
    // The rig's own transform stays put: its children hang under it.
    hasOutput_ = true;
}

}  // namespace snoozle
