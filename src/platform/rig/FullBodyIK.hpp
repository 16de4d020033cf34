#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/rig/Effector.hpp"
#include "platform/rig/TwoBoneSolver.hpp"

namespace snoozle {

class FullBodyIK;

/// A handle to one effector of one rig, safe to keep in tweens and fields: it reads null when
/// the rig is gone, and two handles are equal when they name the same effector of the same rig.
struct EffectorRef {
    Ref<FullBodyIK> ik;
    EffectorId id = EffectorId::Body;
    /// The effector, or nullptr when its rig is gone.
    Effector* get() const;
    Effector* operator->() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const EffectorRef& o) const { return ik == o.ik && (!ik || id == o.id); }
};

/// Full-body IK on a biped whose bones carry the usual names (Hips, Spine, Chest, Neck, Head,
/// Left/Right Shoulder, UpperArm, LowerArm, Hand, UpperLeg, LowerLeg, Foot) below its object.
/// Each frame, after animation, it moves the pelvis for the body effector and for limb goals
/// out of reach, then bends each arm and leg towards its effector in the plane of its animated
/// bend. With every weight at 0 it leaves the animated pose untouched.
class FullBodyIK : public Component {
    SNOOZLE_COMPONENT(FullBodyIK, Component)
  public:
    float bodyPull = 0.5f;     ///< share of an unreachable goal's excess that drags the body
    float maxBodyPull = 0.6f;  ///< metres at most that limb goals drag the body (0: no limit)
    float softness = 0.05f;    ///< share of a limb's length over which its reach eases off
    /// m/s at most at which the goal of an effector let go goes home (`releaseSeconds`).
    float releaseSpeed = 1.6f;

    /// Scene fields.
    static void describe(TypeBuilder<FullBodyIK>& b);
    void onEnable() override;

    /// The effector of a body part (the same object for the rig's whole life).
    Effector& effector(EffectorId id) { return effectors_[size_t(id)]; }
    /// A keepable handle to an effector.
    EffectorRef ref(EffectorId id) { return {Ref<FullBodyIK>(this), id}; }
    /// The bone of that name below the rig (depth-first), or nullptr.
    Transform* bone(std::string_view name);
    /// Whether every bone the solver needs was found.
    bool complete();
    /// Solves once for the current animated pose.
    void solve();
    /// How far the last solve carried the effector's end (the body's: the pelvis) from where
    /// the animation put it: what letting the effector go has to undo.
    float displacement(EffectorId id) const { return displacement_[size_t(id)]; }
    /// The time over which to fade an effector's weight out: at least shortest, and long
    /// enough that its limb goes home no faster than releaseSpeed.
    float releaseSeconds(EffectorId id, float shortest) const;

  private:
    struct Limb {
        EffectorId end, pull;
        Ref<Transform> upper, lower, tip;
        Vec3 defaultBend;  ///< in the pelvis's space, when the animated limb is straight
    };
    struct Written {
        Ref<Transform> bone;
        Vec3 animatedPosition, solvedPosition;
        Quat animatedRotation, solvedRotation;
    };
    bool bind();
    void restoreAnimatedPose();
    Vec3 bodyOffset() const;
    void solveLimb(const Limb& limb, const Vec3& offset);
    void remember(Transform& bone);
    void noteSolved();

    std::array<Effector, kEffectorCount> effectors_;
    std::vector<Limb> limbs_;
    Ref<Transform> hips_;
    std::vector<Written> written_;
    std::array<float, kEffectorCount> displacement_{};
    TwoBoneSolver solver_;
    bool bound_ = false;
};

}  // namespace snoozle
