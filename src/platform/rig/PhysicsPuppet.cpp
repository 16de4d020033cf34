/*
 * Pairs ragdoll bodies with bones by name, drives the bodies towards the bones and blends the
 * bones back towards the bodies. bind() builds the muscle list that the other steps share, and
 * rebuilds it when a body, a found bone or the target root changes. updateMuscles() turns poses
 * into forces through PuppetDrive, while applyMapping() writes the bones and records what it wrote
 * in mapped_. Both first call restoreUnmapped(), so they start from the animated pose and not from
 * the last blend.
 */
#include "platform/rig/PhysicsPuppet.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/rig/PuppetDrive.hpp"

namespace snoozle {
namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);  // NaN reads as 0 below: comparisons fail
}

float weightOf(float v) {
    return v > 0 ? clamp01(v) : 0.0f;
}

// The root itself can match, and when names repeat the first bone in depth-first order wins.
Transform* findBone(Transform& root, std::string_view name) {
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (Transform* t = findBone(root.child(i), name)) return t;
    return nullptr;
}

// The root has depth 0 and its direct child 1.
int depthBelow(const Transform& bone, const Transform& root) {
    int depth = 0;
    for (const Transform* t = &bone; t && t != &root; t = t->parent())
        ++depth;
    return depth;
}

}  // namespace

SNOOZLE_REGISTER(PhysicsPuppet);

void PhysicsPuppet::describe(TypeBuilder<PhysicsPuppet>& b) {
    b.enumNames<PuppetState>({"Alive", "Dead", "Frozen"})
        .field("targetRoot", &PhysicsPuppet::targetRoot)
        .field("state", &PhysicsPuppet::state)
        .field("pinWeight", &PhysicsPuppet::pinWeight)
        .field("muscleWeight", &PhysicsPuppet::muscleWeight)
        .field("mappingWeight", &PhysicsPuppet::mappingWeight)
        .field("ignoreCollidersOf", &PhysicsPuppet::ignoreCollidersOf)
        .field("muscleSpring", &PhysicsPuppet::muscleSpring)
        .field("muscleDamper", &PhysicsPuppet::muscleDamper)
        .field("pinSpring", &PhysicsPuppet::pinSpring)
        .field("pinDamper", &PhysicsPuppet::pinDamper)
        .field("maxMuscleVelocityChange", &PhysicsPuppet::maxMuscleVelocityChange)
        .field("maxPinVelocityChange", &PhysicsPuppet::maxPinVelocityChange);
}

void PhysicsPuppet::onEnable() {
    // Forces a fresh search, since the ragdoll or rig may have changed while the puppet was
    // disabled.
    bound_ = false;
    applied_ = PuppetState::Alive;
    applyState();
}

// Disabled, the puppet lets go of everything it holds: frozen bodies and mapped bones.
void PhysicsPuppet::onDisable() {
    restoreUnmapped();
    freeze(false);
    applied_ = PuppetState::Alive;
}

void PhysicsPuppet::setState(PuppetState next) {
    state = next;
    applyState();
}

std::span<Muscle> PhysicsPuppet::muscles() {
    bind();
    return muscles_;
}

Muscle* PhysicsPuppet::muscle(std::string_view name) {
    for (Muscle& m : muscles())
        if (m.name == name) return &m;
    return nullptr;
}

void PhysicsPuppet::rebind() {
    bound_ = false;
    bind();
}

// The muscles are found once; a body or bone that is gone, or a new target root, finds them
// again (keeping the per-muscle weights by name).
bool PhysicsPuppet::bind() {
    if (bound_ && boundRoot_ == targetRoot) {
        bool alive = true;
        // A muscle that never found a bone does not count as lost; otherwise one unmatched body
        // would cause a full search on every call.
        for (const Muscle& m : muscles_)
            alive = alive && m.body && (m.target || !m.hadTarget_);
        if (alive) return true;
    }
    // The old list lives on until the end of the call so that makeMuscle() can copy weights from
    // it. Spans and Muscle pointers handed out earlier are invalid from here on.
    std::vector<Muscle> old = std::move(muscles_);
    muscles_.clear();
    byBoneDepth_.clear();
    bound_ = true;
    boundRoot_ = targetRoot;
    Transform* muscleRoot = transform().childOrNull(0);
    if (!muscleRoot) return false;
    for (Rigidbody* rb : muscleRoot->gameObject().getComponentsInChildren<Rigidbody>(true))
        muscles_.push_back(makeMuscle(*rb, old));
    byBoneDepth_.resize(muscles_.size());
    for (size_t i = 0; i < muscles_.size(); ++i)
        byBoneDepth_[i] = int(i);
    // Mapping needs parent bones before their children. With depths 2, 0, 1 the order becomes 1,
    // 2, 0; equal depths keep scene order. Muscles without a bone have depth 0 and are skipped
    // when mapping.
    std::stable_sort(byBoneDepth_.begin(), byBoneDepth_.end(), [this](int a, int b) {
        return muscles_[size_t(a)].boneDepth_ < muscles_[size_t(b)].boneDepth_;
    });
    ignoreOwnerColliders(*muscleRoot);
    return true;
}

// The owner's triggers and handles sit inside the ragdoll and one another by design; pairing
// them would only cost narrowphase and penetration work. The ragdoll's own bodies keep
// meeting each other.
void PhysicsPuppet::ignoreOwnerColliders(Transform& muscleRoot) const {
    Transform* owner = ignoreCollidersOf.get();
    if (!owner) return;
    const auto ragdoll = muscleRoot.gameObject().getComponentsInChildren<Collider>(true);
    std::vector<Collider*> others;
    for (Collider* c : owner->gameObject().getComponentsInChildren<Collider>(true))
        if (!c->transform().isChildOf(muscleRoot)) others.push_back(c);
    for (size_t i = 0; i < others.size(); ++i) {
        for (Collider* m : ragdoll)
            others[i]->ignore(*m);
        // Starting at i + 1 visits each pair once: three colliders give the pairs 0-1, 0-2 and
        // 1-2.
        for (size_t j = i + 1; j < others.size(); ++j)
            others[i]->ignore(*others[j]);
    }
}

Muscle PhysicsPuppet::makeMuscle(Rigidbody& rb, const std::vector<Muscle>& old) const {
    Muscle m;
    m.name = rb.gameObject().name();
    m.body = Ref<Rigidbody>(rb);
    m.joint_ = Ref<Joint>(rb.gameObject().getComponent<Joint>());
    Transform* rig = targetRoot.get();
    if (Transform* bone = rig ? findBone(*rig, m.name) : nullptr) {
        m.target = Ref<Transform>(bone);
        m.hadTarget_ = true;
        m.boneDepth_ = depthBelow(*bone, *rig);
    }
    for (const Muscle& o : old)
        if (o.name == m.name) {
            m.pinWeight = o.pinWeight;
            m.muscleWeight = o.muscleWeight;
            break;
        }
    return m;
}

void PhysicsPuppet::applyState() {
    // While disabled, setState() only stores the state; onEnable() applies it later.
    if (!isActiveAndEnabled()) return;
    bind();
    freeze(state == PuppetState::Frozen);
    applied_ = state;
}

// Frozen bodies are made kinematic; only those this puppet switched are switched back.
void PhysicsPuppet::freeze(bool on) {
    if (!on) {
        for (const Ref<Rigidbody>& r : frozen_)
            if (Rigidbody* rb = r.get()) rb->setKinematic(false);
        frozen_.clear();
        return;
    }
    for (const Muscle& m : muscles_) {
        Rigidbody* rb = m.body.get();
        // A body that is already kinematic is not recorded, so unfreezing leaves it kinematic.
        // This also keeps a repeated freeze from listing a body twice.
        if (!rb || rb->isKinematic()) continue;
        rb->setKinematic(true);
        frozen_.push_back(m.body);
    }
}

// Worked out anew before each use, because a joint can break or be disabled between steps. A body
// connected to something that is not a muscle keeps -1 and counts as free.
void PhysicsPuppet::updateParents() {
    for (Muscle& m : muscles_) {
        m.parent_ = -1;
        const Joint* j = m.joint_.get();
        if (!j || !j->isActiveAndEnabled() || j->broken()) continue;
        const Rigidbody* connected = j->connectedBody();
        if (!connected) continue;
        for (size_t i = 0; i < muscles_.size(); ++i)
            if (muscles_[i].body.get() == connected) m.parent_ = int(i);
    }
}

void PhysicsPuppet::updateMuscles(float dt) {
    // The bones may still hold the last mapped pose; without this the bodies would chase their own
    // blend instead of the animation.
    restoreUnmapped();
    bind();
    if (applied_ != state) applyState();
    updateParents();
    if (applied_ != PuppetState::Alive) return;
    const PuppetDrive drive(dt, Physics::gravity());
    const float pin = weightOf(pinWeight);
    const float strength = weightOf(muscleWeight);
    const PuppetGains pinGains{pinSpring, pinDamper, maxPinVelocityChange};
    const PuppetGains muscleGains{muscleSpring, muscleDamper, maxMuscleVelocityChange};
    // Poses are taken for the whole list first, because a drive also reads its parent's pose and
    // the parent may come later in the list.
    for (Muscle& m : muscles_)
        m.takePose();
    for (Muscle& m : muscles_) {
        if (!m.target || !m.simulated()) continue;
        // Weights multiply after clamping: a puppet at 0.5 and a muscle at 0.5 pin with 0.25.
        const float mp = pin * weightOf(m.pinWeight);
        if (mp > 0) drive.pin(m, pinGains, mp);
        Muscle* parent = m.parent_ >= 0 ? &muscles_[size_t(m.parent_)] : nullptr;
        // With a usable parent the muscle weight turns the body relative to it. Without one there
        // is nothing to push against, so the pin weight turns it in the world instead.
        if (parent && parent->target && parent->body && parent->body->isActiveAndEnabled()) {
            const float w = strength * weightOf(m.muscleWeight);
            if (w > 0) drive.turnAgainstParent(m, *parent, muscleGains, w);
        } else if (mp > 0) {
            drive.turnInWorld(m, muscleGains, mp);
        }
    }
}

void PhysicsPuppet::restoreUnmapped() {
    for (const Mapped& w : mapped_) {
        Transform* bone = w.bone.get();
        if (!bone) continue;
        // Exact equality means nobody wrote the bone since the mapping. Rotation and position are
        // tested apart, so a clip that animates only rotation keeps its new rotation while the
        // position is still given back.
        if (bone->localRotation() == w.mappedRotation) bone->setLocalRotation(w.unmappedRotation);
        if (bone->localPosition() == w.mappedPosition) bone->setLocalPosition(w.unmappedPosition);
    }
    mapped_.clear();
}

// A bone jointed to its parent muscle takes its position from the parent chain, which keeps
// the animated bone lengths (the joint holds the body there anyway); a free one is placed.
bool PhysicsPuppet::mapsPosition(const Muscle& m) const {
    if (m.parent_ < 0) return true;
    const auto* joint = dynamic_cast<const ConfigurableJoint*>(m.joint_.get());
    if (!joint) return false;
    // One axis that is not locked is enough: the body can then leave the place the parent chain
    // gives it.
    for (int axis = 0; axis < 3; ++axis)
        if (joint->motion(axis) != JointMotion::Locked) return true;
    return false;
}

// Every bone's animated pose is read before any is written, so a parent's blend does not
// leak into its children's; bones are then written parents first.
void PhysicsPuppet::applyMapping() {
    // Blending on top of an earlier blend would add up: two passes at weight 0.5 would go 0.75 of
    // the way to the body. It runs before the weight check, so weight 0 shows the plain animated
    // pose.
    restoreUnmapped();
    bind();
    if (applied_ != state) applyState();
    const float w = weightOf(mappingWeight);
    if (w <= 0) return;
    updateParents();
    std::vector<Pose>& animated = scratch_;
    animated.resize(muscles_.size());
    for (size_t i = 0; i < muscles_.size(); ++i)
        if (const Transform* bone = muscles_[i].target.get())
            animated[i] = {bone->position(), bone->rotation()};
    for (int i : byBoneDepth_) {
        const Muscle& m = muscles_[size_t(i)];
        Transform* bone = m.target.get();
        const Rigidbody* rb = m.body.get();
        if (!bone || !rb || !rb->gameObject().activeInHierarchy()) continue;
        const Transform& body = rb->transform();
        // The unmapped local pose must be saved before the write below; the mapped half stays
        // empty until the last loop.
        mapped_.push_back({m.target, bone->localPosition(), {}, bone->localRotation(), {}});
        const Pose& a = animated[size_t(i)];
        const Quat rotation = math::slerp(a.rotation, body.rotation(), w);
        if (mapsPosition(m))
            bone->setPositionAndRotation(glm::mix(a.position, body.position(), w), rotation);
        else
            bone->setRotation(rotation);
    }
    // The values are read back from the bones, because the world pose written above passes through
    // a conversion to local space and restoreUnmapped() compares exactly.
    for (Mapped& e : mapped_) {
        e.mappedPosition = e.bone->localPosition();
        e.mappedRotation = e.bone->localRotation();
    }
}

}  // namespace snoozle
