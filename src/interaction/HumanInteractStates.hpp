#pragma once
#include <string>
#include <vector>

#include "interaction/HumanInteractState.hpp"
#include "platform/core/Component.hpp"
#include "platform/math/Math.hpp"
#include "platform/scene/AssetRef.hpp"

namespace snoozle {

class Animator;
class PlayerController;
class SnoozleCharacter;

/// A trigger point on the level path with a person: each frame it measures how far the
/// character is from it along x (z while the level moves along z) and, the first frame the
/// character is within 0.2 short of it, runs its state's sequence once (a shower, a bus ride,
/// an arrest, the end of a stage or of the level, a water slide, a pool). CallEndLevel is the
/// one way almost every goal of the game ends a level: confetti, the closing cinematic at once,
/// the win event after endLevelEventDuration seconds.
class HumanInteractStates : public Component {
    SNOOZLE_COMPONENT(HumanInteractStates, Component)
  public:
    static constexpr float kTriggerWindow = 0.2f;

    HumanInteractState interactState = HumanInteractState::Normal;
    Ref<SnoozleCharacter> snoozleCharacter;
    Ref<PlayerController> playerController;
    bool isInteract = false, isContinue = false, isContinuePath = false;
    float endLevelEventDuration = 0;
    Ref<GameObject> shower, door, interactedObject, schoolBus, schoolBusDoor, cuffTarget;
    Ref<GameObject> confetti, cinematicCharacter;
    std::vector<Ref<Transform>> diveTransforms;
    Ref<HumanInteractStates> relatedInteract;
    AssetRef audio;
    float distance = 0;
    std::string animTrigger;
    bool inJail = false, inClass = false, inDentist = false, inBossRoom = false, inPark = false;
    bool inParty = false, inHospital = false, isTutorial = false, isKitchen = false;

    // The person at the point: its animator takes personTrigger and it says personLine for
    // personLineSeconds when the point fires (empty: nothing).
    Ref<Animator> person;
    std::string personTrigger, personLine;
    float personLineSeconds = 2;

    /// Scene fields and the operations callable by name.
    static void describe(TypeBuilder<HumanInteractStates>& b);
    /// Finds the character and the touch control and arms the point.
    void onStart() override;
    /// The trigger test, then the slide while it runs.
    void onFrame() override;

    /// Ends the level with a win; may be called any number of times.
    void CallEndLevel();
    /// Starts the closing cinematic.
    void EndLevelReactions();
    /// Raises the win event (called by name after endLevelEventDuration).
    void EndLevelUI();
    /// Runs the sequence of interactState.
    void InteractStateBehaviour();
    /// One step of the water slide along the level path.
    void MoveWithPath();
    /// Hands the character back to the player after the slide.
    void TurnNormalState();
    /// Lets the character walk on after 1 s.
    void KeepGoingLevel();
    /// The trigger of vertical-transport levels: fires once the character is level with it.
    void InteractStateCalculatorForYDirection();

    // The steps the states share (BathState, BusState, CuffState, SubLevelEndState,
    // AquaParkState, PeeLevelState each run one state's sequence in their own file).
    /// The limb targets of the scene's interaction; empty until the interactions keep them.
    std::vector<Ref<GameObject>> InteractionLimbTargets() const;
    /// A copy of the confetti bursts 1.5 above the point.
    void copyConfetti();
    /// The character stops walking and is let go of.
    void stopCharacter();
    /// The same, its path speed 0 and no prop taking its limbs until it walks on.
    void stopCharacterFully();
    /// The limb markers shrink away.
    void hideLimbMarkers();
    /// The held effector's weight drops to 0 at once.
    void dropGrip();
    /// Fires the character animator's trigger.
    void setCharacterTrigger(const std::string& trigger);
    /// The model turns about its up axis to y degrees over seconds, then runs then.
    void turnModelTo(float y, float seconds, std::function<void()> then = {});
    /// The character moves to goal over seconds, then runs then.
    void moveCharacterTo(const Vec3& goal, float seconds, std::function<void()> then);
    /// The character's model, when it has one.
    Transform* model() const;

  private:
    void reactPerson();
    static Routine WaitThenGoOn(HumanInteractStates* self);
};

}  // namespace snoozle
