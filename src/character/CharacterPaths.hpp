#pragma once

namespace snoozle {

/// The character's hierarchy, addressed by child index from the SnoozleCharacter's object, and
/// the game-canvas elements the touch control drives. SnoozleCharacter and UIManager declare
/// the paths the code relies on as required children, so the scene checker reports a scene that
/// lacks one; the sleeping prop and a handle's marker are optional and looked up with care.
class CharacterPaths {
  public:
    /// The model: the animated rig and the physics puppet below it.
    static constexpr const char* kModel = "0";
    /// The animated rig (Animator).
    static constexpr const char* kRig = "0/0";
    /// The rig's root bone, under which the limb handles (IK_Target) sit.
    static constexpr const char* kRigRoot = "0/0/0";
    /// The skin groups: child 0 the regular skins, child 1 the costumes.
    static constexpr const char* kSkins = "0/0/1/0";
    /// The physics puppet (PhysicsPuppet).
    static constexpr const char* kPuppet = "0/1/1";
    /// The puppet's root body.
    static constexpr const char* kPuppetRoot = "0/1/1/0";
    /// The sleeping prop (hidden while the sleeper is held); optional.
    static constexpr const char* kSleepProp = "1";
    /// Below the puppet: the root of its bodies.
    static constexpr const char* kPuppetBodies = "0";
    /// Below a limb handle: the border plane, the collider on the limb layer and the marker.
    static constexpr const char* kHandleBorder = "0";
    static constexpr const char* kHandleCollider = "1";
    static constexpr const char* kHandleMarker = "2";

    /// On the game canvas: the tutorial's hand cursor.
    static constexpr const char* kHandCursor = "2/1/4";
    /// On the game canvas: the onboarding hint and its hand.
    static constexpr const char* kOnboardingHint = "2/7";
    static constexpr const char* kOnboardingHintHand = "2/7/0";
};

}  // namespace snoozle
