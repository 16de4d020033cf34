/*
 * Lets the pointer drag a hand or foot by lending its effector a temporary target object. Each
 * frame it eases out earlier grabs, then may pick a limb, move its target with the pointer and
 * release it once the pointer is up. A grab remembers what the effector had before, passes from
 * held_ to easing_ on release, and ends in handBack(), which also destroys the temporary object.
 */
#include "platform/rig/DebugLimbDrag.hpp"

#include <algorithm>

#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/InputSystem.hpp"

namespace snoozle {
namespace {

constexpr EffectorId kLimbs[] = {EffectorId::LeftHand, EffectorId::RightHand, EffectorId::LeftFoot,
                                 EffectorId::RightFoot};

}  // namespace

SNOOZLE_REGISTER(DebugLimbDrag);

void DebugLimbDrag::describe(TypeBuilder<DebugLimbDrag>& b) {
    b.field("rig", &DebugLimbDrag::rig)
        .field("pickRadius", &DebugLimbDrag::pickRadius)
        .field("releaseTime", &DebugLimbDrag::releaseTime);
}

void DebugLimbDrag::onAfterFrame() {
    // Easing comes first, so a limb released below keeps its full weight until the next frame.
    ease(Time::unscaledDeltaTime());
    const Pointer& pointer = InputSystem::current().pointer();
    const Camera* camera = Camera::main();
    if (pointer.wentDown() && camera && !held_.effector) {
        Grab grab;
        if (pick(*camera, pointer.position(), grab)) held_ = grab;
    }
    if (!held_.effector) return;
    if (camera && pointer.isDown()) follow(*camera, pointer.position());
    if (!pointer.isDown()) release();
}

void DebugLimbDrag::onDisable() {
    if (held_.effector) handBack(held_);
    held_ = {};
    for (Grab& g : easing_)
        handBack(g);
    easing_.clear();
}

// The limb whose end shows nearest the press, within the pick radius; it takes the limb over
// from the effector's current target (a limb still easing back is handed back first).
bool DebugLimbDrag::pick(const Camera& camera, Vec2 pixels, Grab& out) {
    // The radius is in pixels: a share of 0.08 on an image 1080 pixels high gives 86.4.
    const float radius = pickRadius * camera.pixelSize().y;
    float best = radius;
    Transform* bestBone = nullptr;
    const std::vector<FullBodyIK*> rigs =
        rig ? std::vector<FullBodyIK*>{rig.get()} : scene().findAll<FullBodyIK>();
    for (FullBodyIK* ik : rigs) {
        // complete() looks for the hands and feet by the names that effectorName() returns, so the
        // bones looked up below are expected to exist.
        if (!ik->isActiveAndEnabled() || !ik->complete()) continue;
        for (EffectorId id : kLimbs) {
            Transform* bone = ik->bone(effectorName(id));
            const Vec3 screen = camera.worldToScreenPoint(bone->position());
            const float d = glm::distance(Vec2(screen), pixels);
            // Limbs no further than the near plane cannot be picked. best shrinks with each match,
            // so the nearest limb wins.
            if (screen.z <= camera.nearClip || d > best) continue;
            best = d;
            bestBone = bone;
            out.effector = ik->ref(id);
            out.depth = screen.z;
        }
    }
    if (!bestBone) return false;
    // This must come before the effector is read below; otherwise the new grab would remember the
    // old grab's temporary target and its half-eased weight as the state to restore.
    auto same = [&](const Grab& g) { return g.effector == out.effector; };
    for (Grab& g : easing_)
        if (same(g)) handBack(g);
    easing_.erase(std::remove_if(easing_.begin(), easing_.end(), same), easing_.end());
    GameObject& target = scene().createObject("DebugLimbTarget");
    target.transform().setPosition(bestBone->position());
    Effector& e = *out.effector.get();
    out.target = Ref<GameObject>(target);
    out.previousTarget = e.target;
    out.previousWeight = e.positionWeight;
    e.target = Ref<Transform>(target.transform());
    e.positionWeight = 1;
    return true;
}

void DebugLimbDrag::follow(const Camera& camera, Vec2 pixels) {
    // The depth stays as it was at the grab, so the target moves in a plane parallel to the image.
    if (GameObject* target = held_.target.get())
        target->transform().setPosition(
            camera.screenToWorldPoint(Vec3(pixels.x, pixels.y, held_.depth)));
}

void DebugLimbDrag::release() {
    held_.weight = 1;
    easing_.push_back(held_);
    held_ = {};
}

void DebugLimbDrag::ease(float dt) {
    // With a releaseTime of 0.35 and frames of 0.07 seconds, each step is 0.2 and easing takes
    // about five frames. The lower bound avoids a division by zero.
    const float step = dt / std::max(releaseTime, 1e-3f);
    for (auto it = easing_.begin(); it != easing_.end();) {
        it->weight -= step;
        Effector* e = it->effector.get();
        if (e && it->weight > 0) {
            e->positionWeight = it->weight;
            ++it;
            continue;
        }
        handBack(*it);
        it = easing_.erase(it);
    }
}

// Gives the effector back what it had before the grab, unless someone has given it another
// target since; the grab's own target object goes.
void DebugLimbDrag::handBack(Grab& g) {
    GameObject* target = g.target.get();
    if (Effector* e = g.effector.get(); e && target && e->target.get() == &target->transform()) {
        e->target = g.previousTarget;
        e->positionWeight = g.previousWeight;
    }
    if (target) scene().destroy(*target);
    // Clearing the handle makes a second handBack() of this grab do nothing.
    g.target = nullptr;
}

}  // namespace snoozle
