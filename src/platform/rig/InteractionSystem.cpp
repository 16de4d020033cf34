#include "platform/rig/InteractionSystem.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/rig/FullBodyIK.hpp"
#include "platform/rig/InteractionObject.hpp"

namespace snoozle {
namespace {
const char* handBoneOf(EffectorId id) {
    switch (id) {
        case EffectorId::LeftHand:
            return "LeftHand";
        case EffectorId::RightHand:
            return "RightHand";
        case EffectorId::LeftFoot:
            return "LeftFoot";
        case EffectorId::RightFoot:
            return "RightFoot";
        default:
            return nullptr;
    }
}
}  // namespace

SNOOZLE_REGISTER(InteractionSystem);

bool InteractionSystem::startInteraction(EffectorId id, InteractionObject& object, bool interrupt) {
    Running& run = running_[size_t(id)];
    // A record whose object has been destroyed does not count as busy, so a new reach may replace
    // it without interrupt.
    if (!isActiveAndEnabled() || (run.active && run.object && !interrupt)) return false;
    FullBodyIK* ik = gameObject().getComponent<FullBodyIK>();
    if (!ik) return false;
    Effector& e = ik->effector(id);
    // During a running reach e.target is already the old object's pose, so the target from before
    // the first reach is carried over; otherwise a stop after an interruption would hand back the
    // interrupted object.
    const Ref<Transform> previous = run.active ? run.previousTarget : e.target;
    const Ref<Transform> reach(object.targetFor(id));
    run = {Ref<InteractionObject>(object), previous, reach, 0, false, true};
    e.target = reach;
    return true;
}

bool InteractionSystem::stopInteraction(EffectorId id) {
    Running& run = running_[size_t(id)];
    if (!run.active) return false;
    // An effector given another target meanwhile (a finger took hold of the limb) belongs to
    // whoever took it: only a limb still on its reach is let go.
    FullBodyIK* ik = gameObject().getComponent<FullBodyIK>();
    if (ik && ik->effector(id).target == run.reachTarget) {
        Effector& e = ik->effector(id);
        e.positionWeight = 0;
        e.target = run.previousTarget;
    }
    run = {};
    return true;
}

void InteractionSystem::onDisable() {
    for (int i = 0; i < kEffectorCount; ++i)
        stopInteraction(EffectorId(i));
}

bool InteractionSystem::inInteraction(EffectorId id) const {
    return running_[size_t(id)].active && running_[size_t(id)].object;
}

bool InteractionSystem::isPaused(EffectorId id) const {
    return inInteraction(id) && running_[size_t(id)].reached;
}

InteractionObject* InteractionSystem::interactionObject(EffectorId id) const {
    return inInteraction(id) ? running_[size_t(id)].object.get() : nullptr;
}

void InteractionSystem::update(float dt) {
    FullBodyIK* ik = gameObject().getComponent<FullBodyIK>();
    if (!ik) return;
    for (int i = 0; i < kEffectorCount; ++i) {
        Running& run = running_[size_t(i)];
        if (!run.active) continue;
        InteractionObject* object = run.object.get();
        if (!object) {  // the object is gone: let go
            stopInteraction(EffectorId(i));
            continue;
        }
        run.elapsed += dt;
        // A duration of zero or less finishes the reach in its first update; with 0.5 s, an
        // elapsed 0.2 s gives t = 0.4.
        const float t = object->reachDuration > 0 ? run.elapsed / object->reachDuration : 1.0f;
        ik->effector(EffectorId(i)).positionWeight = object->weightAt(t);
        // While paused, elapsed keeps growing, but the weight stays at 1 and the reached flag
        // keeps the end from running twice.
        if (t >= 1 && !run.reached) reachEnd(EffectorId(i), run, *ik);
    }
}

// The object goes into the hand: its reach point onto the bone, then parented to it. A hand
// that fell short of the object (out of reach, or still blending in) would otherwise carry it
// at that distance, wherever the hand then went.
void InteractionSystem::pickUp(InteractionObject& object, EffectorId id, Transform& hand) {
    Transform& t = object.transform();
    t.setPosition(t.position() + hand.position() - object.targetFor(id).position());
    t.setParent(&hand);
}

// The hand is there: pick the object up, tell it, and hold or let go.
void InteractionSystem::reachEnd(EffectorId id, Running& run, FullBodyIK& ik) {
    run.reached = true;
    InteractionObject& object = *run.object;
    if (object.pickUp)
        if (const char* bone = handBoneOf(id))
            if (Transform* hand = ik.bone(bone)) pickUp(object, id, *hand);
    for (const std::string& name : object.events)
        for (Component* c : object.gameObject().getComponents<Component>())
            Scene::guarded(*c, "interaction event", [&] { c->callByName(name); });
    if (!object.pauseOnReach) stopInteraction(id);
}

}  // namespace snoozle
