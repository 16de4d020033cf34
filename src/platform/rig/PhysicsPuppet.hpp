#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/rig/Muscle.hpp"
#include "platform/rig/PuppetState.hpp"

namespace snoozle {

/// A ragdoll that follows an animated rig. Every Rigidbody below the puppet's first child (the
/// muscle root), in scene order, is a muscle; it follows the bone of the same name found
/// depth-first below targetRoot. Alive, muscles turn each body towards its bone's world
/// rotation and pinning pulls it towards the bone's position; dead, the ragdoll is limp;
/// frozen, the bodies are kinematic and hold still. After IK, mapping blends each bone from
/// its animated pose (weight 0) to its body's pose (weight 1). Weights are stored as written
/// and clamped to [0, 1] when used; a state change never touches them.
class PhysicsPuppet : public Component {
    SNOOZLE_COMPONENT(PhysicsPuppet, Component)
  public:
    Ref<Transform> targetRoot;               ///< the animated rig; bones are found below it by name
    PuppetState state = PuppetState::Alive;  ///< written directly, it applies at the next update
    float pinWeight = 1;                     ///< pull of every body towards its bone's position
    float muscleWeight = 1;                  ///< strength of every muscle
    float mappingWeight = 1;                 ///< 0 shows the animated pose, 1 the physical one
    /// The owner of the ragdoll (a character's root): its colliders outside the muscle root
    /// touch neither the ragdoll nor one another (none: they meet as any colliders do).
    Ref<Transform> ignoreCollidersOf;

    // Tuning. Gains are per unit of mass (or inertia), so they mean the same on any body.
    float muscleSpring = 900;            ///< angular stiffness, 1/s^2
    float muscleDamper = 60;             ///< angular damping, 1/s
    float pinSpring = 1600;              ///< linear stiffness, 1/s^2
    float pinDamper = 80;                ///< linear damping, 1/s
    float maxMuscleVelocityChange = 20;  ///< largest angular speed change a step (rad/s)
    float maxPinVelocityChange = 5;      ///< largest linear speed change a step (m/s)

    /// Scene fields.
    static void describe(TypeBuilder<PhysicsPuppet>& b);
    void onEnable() override;
    void onDisable() override;

    /// Changes the state now (frozen bodies turn kinematic at once; leaving frozen restores
    /// them). The weights stay as they are.
    void setState(PuppetState next);
    /// The muscles in scene order (found on first use and again when a body is gone).
    std::span<Muscle> muscles();
    /// The muscle of that name, or nullptr.
    Muscle* muscle(std::string_view name);
    /// Finds the muscles and their bones again (after the ragdoll or rig changed shape).
    void rebind();

    /// Physics step, before the simulation: muscle drive and pinning (PuppetSystem).
    void updateMuscles(float dt);
    /// Gives back the bones the unmapped pose they had, where nobody wrote them since.
    void restoreUnmapped();
    /// Solve step, after IK: blends the bones towards the bodies (PuppetSystem).
    void applyMapping();

  private:
    struct Mapped {
        Ref<Transform> bone;
        Vec3 unmappedPosition, mappedPosition;
        Quat unmappedRotation, mappedRotation;
    };
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    bool bind();
    void ignoreOwnerColliders(Transform& muscleRoot) const;
    Muscle makeMuscle(Rigidbody& rb, const std::vector<Muscle>& old) const;
    void applyState();
    void freeze(bool on);
    void updateParents();
    bool mapsPosition(const Muscle& m) const;

    std::vector<Muscle> muscles_;
    std::vector<int> byBoneDepth_;  ///< muscle indices, parents' bones first
    std::vector<Mapped> mapped_;
    std::vector<Pose> scratch_;
    Ref<Transform> boundRoot_;
    std::vector<Ref<Rigidbody>> frozen_;  ///< bodies this puppet made kinematic
    PuppetState applied_ = PuppetState::Alive;
    bool bound_ = false;
};

}  // namespace snoozle
