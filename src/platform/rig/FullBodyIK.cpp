/*
 * Bends a character's limbs towards their effectors on top of whatever pose the animation left. A
 * solve binds the bones, takes back its own previous result, works out how far the pelvis must
 * shift, moves it, and then solves the limbs from the shifted roots. Each bone is recorded before
 * it is first written, and its final local pose is noted at the end, which is how the next solve
 * tells its own output from fresh animation. The order matters, because every stage reads bone
 * positions left by the one before.
 */
#include "platform/rig/FullBodyIK.hpp"

#include <algorithm>

#include "platform/core/Errors.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {
namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The root itself can match, and of several bones with one name the first in depth-first order
// wins.
Transform* findBone(Transform& root, std::string_view name) {
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (Transform* t = findBone(root.child(i), name)) return t;
    return nullptr;
}

}  // namespace

SNOOZLE_REGISTER(FullBodyIK);

// The effector sits inside the rig, so the pointer is looked up afresh on each use and shouldn't
// outlive the rig.
Effector* EffectorRef::get() const {
    FullBodyIK* rig = ik.get();
    return rig ? &rig->effector(id) : nullptr;
}

Effector* EffectorRef::operator->() const {
    if (Effector* e = get()) return e;
    throw NullReferenceError("effector of a destroyed IK rig");
}

void FullBodyIK::describe(TypeBuilder<FullBodyIK>& b) {
    b.field("bodyPull", &FullBodyIK::bodyPull)
        .field("maxBodyPull", &FullBodyIK::maxBodyPull)
        .field("releaseSpeed", &FullBodyIK::releaseSpeed)
        .field("softness", &FullBodyIK::softness);
}

// The array starts with every effector as Body, so the first enable gives each its own id. Later
// enables find the ids right and leave targets and weights alone. Clearing the flag makes the next
// bind search for the bones again.
void FullBodyIK::onEnable() {
    for (int i = 0; i < kEffectorCount; ++i)
        if (effectors_[size_t(i)].id() != EffectorId(i))
            effectors_[size_t(i)] = Effector(EffectorId(i));
    bound_ = false;
}

bool FullBodyIK::complete() {
    return bind();
}

Transform* FullBodyIK::bone(std::string_view name) {
    return findBone(transform(), name);
}

// Finds the bones by name once; a bone destroyed later makes it look again.
bool FullBodyIK::bind() {
    if (bound_ && hips_) {
        bool alive = true;
        for (const Limb& l : limbs_)
            alive = alive && l.upper && l.lower && l.tip;
        if (alive) return true;
    }
    bound_ = false;
    limbs_.clear();
    written_.clear();
    Transform& root = transform();
    hips_ = Ref<Transform>(findBone(root, "Hips"));
    struct Spec {
        EffectorId end, pull;
        const char *upper, *lower, *tip;
        Vec3 bend;
    };
    // Elbows bend back and out, knees forward.
    const Spec specs[] = {
        {EffectorId::LeftHand,
         EffectorId::LeftShoulder,
         "LeftUpperArm",
         "LeftLowerArm",
         "LeftHand",
         {-0.3f, -0.2f, -1}},
        {EffectorId::RightHand,
         EffectorId::RightShoulder,
         "RightUpperArm",
         "RightLowerArm",
         "RightHand",
         {0.3f, -0.2f, -1}},
        {EffectorId::LeftFoot,
         EffectorId::LeftThigh,
         "LeftUpperLeg",
         "LeftLowerLeg",
         "LeftFoot",
         {0, 0, 1}},
        {EffectorId::RightFoot,
         EffectorId::RightThigh,
         "RightUpperLeg",
         "RightLowerLeg",
         "RightFoot",
         {0, 0, 1}},
    };
    for (const Spec& s : specs) {
        Limb limb{s.end,
                  s.pull,
                  Ref<Transform>(findBone(root, s.upper)),
                  Ref<Transform>(findBone(root, s.lower)),
                  Ref<Transform>(findBone(root, s.tip)),
                  s.bend};
        // Leaves the limb list partly filled but the flag false, so solve stops, and the next bind
        // starts the search over.
        if (!limb.upper || !limb.lower || !limb.tip) return false;
        limbs_.push_back(limb);
    }
    bound_ = static_cast<bool>(hips_);
    return bound_;
}

// Bones nobody animated since the last solve would keep the IK result and drift further each
// frame; give them back the pose they had before it.
void FullBodyIK::restoreAnimatedPose() {
    for (const Written& w : written_) {
        Transform* bone = w.bone.get();
        if (!bone) continue;
        // An exact match means nobody wrote the bone since noteSolved. A differing value is new
        // animation and is kept; rotation and position are judged separately.
        if (bone->localRotation() == w.solvedRotation) bone->setLocalRotation(w.animatedRotation);
        if (bone->localPosition() == w.solvedPosition) bone->setLocalPosition(w.animatedPosition);
    }
    written_.clear();
}

// Must run before the solve first changes the bone. The solved fields start out equal to the
// animated ones and are filled in by noteSolved.
void FullBodyIK::remember(Transform& bone) {
    for (const Written& w : written_)
        if (w.bone.get() == &bone) return;
    written_.push_back({Ref<Transform>(bone), bone.localPosition(), bone.localPosition(),
                        bone.localRotation(), bone.localRotation()});
}

void FullBodyIK::noteSolved() {
    for (Written& w : written_)
        if (Transform* bone = w.bone.get()) {
            // Read back from the bone rather than computed, so the exact comparison in
            // restoreAnimatedPose can hold.
            w.solvedPosition = bone->localPosition();
            w.solvedRotation = bone->localRotation();
        }
}

Vec3 FullBodyIK::bodyOffset() const {
    const Effector& body = effectors_[size_t(EffectorId::Body)];
    const float bodyWeight = body.target ? clamp01(body.positionWeight) : 0.0f;
    Vec3 offset(0);
    if (bodyWeight > 0) offset = (body.target->position() - hips_->position()) * bodyWeight;
    Vec3 pull(0);
    for (const Limb& limb : limbs_) {
        const Effector& end = effectors_[size_t(limb.end)];
        if (end.target && end.positionWeight > 0) {
            // Measured from where the limb's root will be after the body effector's shift, so only
            // the remaining excess pulls.
            const Vec3 root = limb.upper->position() + offset;
            const float length = glm::distance(limb.upper->position(), limb.lower->position()) +
                                 glm::distance(limb.lower->position(), limb.tip->position());
            const Vec3 toGoal = end.target->position() - root;
            const float excess = glm::length(toGoal) - length;
            if (excess > 0) pull += glm::normalize(toGoal) * (excess * clamp01(end.positionWeight));
        }
        const Effector& root = effectors_[size_t(limb.pull)];
        if (root.target && root.positionWeight > 0)
            pull +=
                (root.target->position() - limb.upper->position()) * clamp01(root.positionWeight);
    }
    // A goal far out of reach (a prop that takes the hand from metres away) would otherwise
    // carry the whole body off, away from the character it belongs to.
    Vec3 drag = pull * (clamp01(bodyPull) * (1 - bodyWeight));
    const float length = glm::length(drag);
    // Shortens the drag and keeps its direction: 1.5 becomes 0.6 at the default limit.
    if (maxBodyPull > 0 && length > maxBodyPull) drag *= maxBodyPull / length;
    return offset + drag;
}

void FullBodyIK::solve() {
    if (!bind()) return;
    restoreAnimatedPose();
    const Vec3 offset = bodyOffset();
    // The pelvis shift is the base value for every effector; solveLimb may then raise that of a
    // limb's end.
    displacement_.fill(glm::length(offset));
    const Effector& body = effectors_[size_t(EffectorId::Body)];
    const float bodyTurn = body.target ? clamp01(body.rotationWeight) : 0.0f;
    if (glm::length(offset) > 0 || bodyTurn > 0) {
        remember(*hips_);
        hips_->setPosition(hips_->position() + offset);
        if (bodyTurn > 0)
            hips_->setRotation(math::slerp(hips_->rotation(), body.target->rotation(), bodyTurn));
    }
    for (const Limb& limb : limbs_)
        solveLimb(limb, offset);
    noteSolved();
}

// A displacement of 0.8 at speed 1.6 takes 0.5 seconds, even if shortest is 0.3. The floor on the
// speed avoids a division by zero.
float FullBodyIK::releaseSeconds(EffectorId id, float shortest) const {
    const float speed = std::max(releaseSpeed, 1e-3f);
    return std::max(shortest, displacement(id) / speed);
}

void FullBodyIK::solveLimb(const Limb& limb, const Vec3& offset) {
    const Effector& e = effectors_[size_t(limb.end)];
    const float w = e.target ? clamp01(e.positionWeight) : 0.0f;
    const float turn = e.target ? clamp01(e.rotationWeight) : 0.0f;
    Transform& upper = *limb.upper;
    Transform& lower = *limb.lower;
    Transform& tip = *limb.tip;
    const bool bodyMoved = glm::length(offset) > 0;
    // Once the pelvis has shifted, a limb with no weight is solved too, or its hand or foot would
    // be carried along.
    if (w == 0 && turn == 0 && !bodyMoved) return;
    // The animated pose, before the pelvis moved (the pelvis carries the whole chain along).
    const Vec3 a = upper.position() - (bodyMoved ? offset : Vec3(0));
    const Vec3 b = lower.position() - (bodyMoved ? offset : Vec3(0));
    const Vec3 c = tip.position() - (bodyMoved ? offset : Vec3(0));
    const Quat tipRotation = tip.rotation();
    // At 0 the end stays at its animated place while the pelvis shifts, as a planted foot does; at
    // 1 it follows the full offset.
    const Vec3 animatedEnd = c + offset * clamp01(e.maintainRelativePositionWeight);
    const Vec3 goal = w > 0 ? glm::mix(animatedEnd, e.target->position(), w) : animatedEnd;
    // The part of the upper bone perpendicular to the line from root to tip points to the side the
    // joint bends. A nearly straight limb has almost none, so the default direction stands in.
    Vec3 bend = (b - a) - glm::normalize(c - a) * glm::dot(b - a, glm::normalize(c - a));
    if (glm::length(bend) < 1e-4f) bend = hips_->rotation() * limb.defaultBend;
    remember(upper);
    remember(lower);
    remember(tip);
    solver_.softness = softness;
    const Vec3 root = upper.position();
    const TwoBoneResult r =
        solver_.solve(root, glm::distance(a, b), glm::distance(b, c), goal, bend);
    float& moved = displacement_[size_t(limb.end)];
    moved = std::max(moved, glm::distance(r.end, c));
    // The upper bone turns first and carries the other two, so the next step must read the tip's
    // position only after this.
    upper.setRotation(math::fromToRotation(lower.position() - root, r.middle - root) *
                      upper.rotation());
    lower.setRotation(math::fromToRotation(tip.position() - r.middle, r.end - r.middle) *
                      lower.rotation());
    // The turns above also swung the tip, so its rotation from before them is put back, blended
    // towards the target by the rotation weight.
    tip.setRotation(turn > 0 ? math::slerp(tipRotation, e.target->rotation(), turn) : tipRotation);
}

}  // namespace snoozle
