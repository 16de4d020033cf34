/*
 * Prepares a level's character at start, then each frame measures how far the held limb is pulled,
 * moves the character along its path and blends its pose animation. The start order matters,
 * because later steps read the controller and animator found earlier. The frame steps share state:
 * the blend step chooses the body point in inputTarget, and the next frame's pull is measured from
 * it. Path movement, the rope, pass-outs and the dodge slide are handed to helpers that receive
 * this character. Speech runs as a timed routine beside the frame steps.
 */
#include "character/SnoozleCharacter.hpp"

#include "character/CharacterPassOut.hpp"
#include "character/CharacterPaths.hpp"
#include "character/CreateRope.hpp"
#include "character/DodgeLevelEnvironmentMovement.hpp"
#include "character/IK_Target.hpp"
#include "character/PathMovement.hpp"
#include "character/PlayerController.hpp"
#include "cinematics/CinematicController.hpp"
#include "core/AnimatorParams.hpp"
#include "core/ChildPath.hpp"
#include "core/Progress.hpp"
#include "core/Tags.hpp"
#include "core/ports/AbTestPort.hpp"
#include "core/ports/CinematicPort.hpp"
#include "core/ports/Feedback.hpp"
#include "core/ports/LevelInterface.hpp"
#include "core/ports/SdkPort.hpp"
#include "interaction/ActionBase_SO.hpp"
#include "interaction/SnoozleInteraction.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/camera/StateDrivenCamera.hpp"
#include "platform/camera/VirtualCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/rig/PhysicsPuppet.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {

SNOOZLE_REGISTER(SnoozleCharacter);

// The strings, not the C++ identifiers, are the names that scenes and calls by name use, so
// renaming a member must leave its string alone. The required rig and puppet paths are the ones
// start later resolves without a null check.
void SnoozleCharacter::describe(TypeBuilder<SnoozleCharacter>& b) {
    using C = SnoozleCharacter;
    b.enumNames<SpecialEventLevels>(
         {"None", "FamilyPhoto", "DancePose", "HoopBall", "Dodge", "Agent", "Garden"})
        .enumNames<Cinematics>({"None", "Jail", "SleepGirl", "BuffDudeBarbeque", "Dentist",
                                "TakeShower", "TakeBoss", "TakePark", "TakeParty", "TakeHospital"})
        .requireChild(CharacterPaths::kRig, "Animator")
        .requireChild(CharacterPaths::kRigRoot)
        .requireChild(CharacterPaths::kPuppet, "PhysicsPuppet")
        .requireChild(CharacterPaths::kPuppetRoot)
        .requireChild(CharacterPaths::kSkins)
        .field("canSkipCinematic", &C::canSkipCinematic)
        .field("cameraFollowWithLerp", &C::cameraFollowWithLerp)
        .field("ragdollPassOut", &C::ragdollPassOut)
        .field("canOutlinePulsate", &C::canOutlinePulsate)
        .field("canGreenSpheresScale", &C::canGreenSpheresScale)
        .field("canHandCircleAnim", &C::canHandCircleAnim)
        .field("changeFont", &C::changeFont)
        .field("playAudio", &C::playAudio)
        .field("speed1", &C::speed1)
        .field("speed2", &C::speed2)
        .field("_improvedControlls", &C::_improvedControlls)
        .field("poseWithPoseManager", &C::poseWithPoseManager)
        .field("specialPoseLevel", &C::specialPoseLevel)
        .field("emojiInsteadOfText", &C::emojiInsteadOfText)
        .field("specialEventLevels", &C::specialEventLevels)
        .field("cinematics", &C::cinematics)
        .field("playTutorial", &C::playTutorial)
        .field("isTutorial", &C::isTutorial)
        .field("playCinematic", &C::playCinematic)
        .field("pathLevel", &C::pathLevel)
        .field("tapToThrow", &C::tapToThrow)
        .field("tapToFall", &C::tapToFall)
        .field("legPullMultiplier", &C::legPullMultiplier)
        .field("armPullMultiplier", &C::armPullMultiplier)
        .field("gunLevel", &C::gunLevel)
        .field("broomLevel", &C::broomLevel)
        .field("swordLevel", &C::swordLevel)
        .field("characterStopLevel", &C::characterStopLevel)
        .field("isSleep", &C::isSleep)
        .field("specialAnimTrigger", &C::specialAnimTrigger)
        .field("turnBaseSpeed", &C::turnBaseSpeed)
        .field("pendulumPathDistanceEffector", &C::pendulumPathDistanceEffector)
        .field("zSpeed", &C::zSpeed)
        .field("hitDuration", &C::hitDuration)
        .field("poseDuration", &C::poseDuration)
        .field("canFinishAfterInteraction", &C::canFinishAfterInteraction)
        .field("isLevelContinue", &C::isLevelContinue)
        .field("isSetLR", &C::isSetLR)
        .field("pathSpeedMultiplier", &C::pathSpeedMultiplier)
        .field("hipMinPullDistance", &C::hipMinPullDistance)
        .field("shoulderMinPullDistance", &C::shoulderMinPullDistance)
        .field("lerpIndex", &C::lerpIndex)
        .field("interaction", &C::interaction)
        .field("levelPath", &C::levelPath)
        .field("pendulumPaths", &C::pendulumPaths)
        .field("pathTransforms", &C::pathTransforms)
        .field("characterHips", &C::characterHips)
        .field("characterShoulder", &C::characterShoulder)
        .field("characterHeadParent", &C::characterHeadParent)
        .field("characterPuppetHead", &C::characterPuppetHead)
        .field("characterParticle", &C::characterParticle)
        .field("tutorialObject", &C::tutorialObject)
        .field("spawner", &C::spawner)
        .field("environment", &C::environment)
        .field("collectibleBag", &C::collectibleBag)
        .field("_animObject", &C::_animObject)
        .field("footBallIK", &C::footBallIK)
        .field("rope", &C::rope)
        .field("ropeEndPoint", &C::ropeEndPoint)
        .field("gun", &C::gun)
        .field("rightHand", &C::rightHand)
        .field("newPos", &C::newPos)
        .field("guiltyCharacters", &C::guiltyCharacters)
        .field("partyCharacters", &C::partyCharacters)
        .field("poseRenderTextureModels", &C::poseRenderTextureModels)
        .field("poseDanceTriggers", &C::poseDanceTriggers)
        .field("poseIKTargets", &C::poseIKTargets)
        .method("EnableAllIkTargets", &C::EnableAllIkTargets)
        .method("SetABTestValues", &C::SetABTestValues)
        .method("PassOut", &C::PassOut)
        .method("CallActionCinematic", &C::CallActionCinematic)
        .method("DodgeLevelEnvironmentMovement", &C::DodgeLevelEnvironmentMovement);
}

// ---------------------------------------------------------------------------------------------
// Level start

void SnoozleCharacter::onStart() {
    // Done first, so the camera target is created where the scene put the character, before
    // PlaceOnPath moves it.
    if (cameraFollowWithLerp) followCameraTarget();
    SdkPort::get().SDKLevelStarted();
    // If the port has no owner, or its owner is not a component, the cast gives null and the later
    // checks behave as if the scene had no cinematic.
    cinematicTarget = Ref<Component>(dynamic_cast<Component*>(Port<CinematicPort>::owner()));
    // The pull is measured from the hips until the first AnimationBlendController call chooses
    // between hips and shoulder.
    inputTarget = characterHips;
    // Must come before resetStartState and startPlay, which read playerController, and before the
    // trigger below, which needs _anim.
    RefferanceSetter();
    resetStartState();
    setUpPathSpeeds();
    _animTriggered = true;
    // The animation object's own name is the trigger's name, so the two must match in the
    // animator.
    if (_animObject && _anim) _anim->setTrigger(_animObject->name());
    sequence = tween::sequence();
    collectLimbHandles();
    if (_animObject) animTriggerObjectName = _animObject->name();
    startPlay();
    if (specialEventLevels == SpecialEventLevels::DancePose) StartDancePoses();
    if (poseWithPoseManager) {
        _followPath = false;
        StartPoseManagers();
    }
}

// Start steps 5 and 6: flags, the blend, and the first place on the path.
void SnoozleCharacter::resetStartState() {
    _followPath = false;
    isInteract = false;
    isTalking = true;
    _animSpeed = 0;
    _animIndex = 0;
    const bool transport = playerController && (playerController->pathYTransportLevel ||
                                                playerController->pathZTransportLevel);
    // Transport levels begin half a path back: a path of length 10 starts at -5, where other
    // levels start at -0.2. The check on levelPath guards the length call.
    _distanceTravelled = transport && levelPath ? -0.5f * levelPath->length() : kStartDistance;
    // With pathLevel set, the character keeps its scene position at this step.
    if (!pathLevel) PlaceOnPath(_distanceTravelled);
}

// Start step 7: improved controls move faster and need a shorter pull.
void SnoozleCharacter::setUpPathSpeeds() {
    cinematicPathSpeedMultiplier = 1;
    // The scene's value goes in and the port's answer replaces it, so both multipliers below
    // follow the answer.
    _improvedControlls = AbTestPort::get().improvedControlls(_improvedControlls);
    // Scales the current value in place, so this must run once per start: 2 becomes 2.8, and a
    // second run would make it 3.92.
    if (_improvedControlls) pathSpeedMultiplier *= 1.4f;
    _pullDistanceMultiplier = _improvedControlls ? 0.6f : 1.0f;
    // Taken after the scaling, so the remembered start value includes the 1.4.
    pathMultiplierOnStart = pathSpeedMultiplier;
}

// Start step 11: the opening cinematic, or control for the player one frame later. A scene that
// asks for a cinematic but holds none gives no control until something else does (the tap to
// start).
void SnoozleCharacter::startPlay() {
    if (playCinematic) {
        if (cinematicTarget && playerController) {
            // Set before the call, so code that runs inside CinematicStart already sees the
            // opening as begun.
            openingPlays = true;
            CinematicPort::get().CinematicStart(*this, *playerController);
        }
        return;
    }
    PlaceOnPath(kStartDistance);
    startRoutine(GiveControlAtEndOfFrame(this));
    scaleHandleMarkers(0.25f, 0.5f);
}

// A scene without a controller leaves playerController null, which most users of it check. The two
// child paths must exist, because the lookup returns a reference.
void SnoozleCharacter::RefferanceSetter() {
    playerController = scene().findFirst<PlayerController>();
    _anim = ChildPath::at(transform(), CharacterPaths::kRig).gameObject().getComponent<Animator>();
    puppet = ChildPath::at(transform(), CharacterPaths::kPuppet)
                 .gameObject()
                 .getComponent<PhysicsPuppet>();
}

void SnoozleCharacter::followCameraTarget() {
    GameObject& target = scene().createObject("CameraTargetObject");
    target.transform().setPositionAndRotation(transform().position(), transform().rotation());
    cameraTargetObject = &target;
    auto* rig = scene().findFirst<StateDrivenCamera>();
    // Two children are needed because the fallback below reads child 1. With fewer, the target
    // object still exists but no camera is attached to it.
    if (!rig || rig->transform().childCount() < 2) return;
    Transform& first = rig->transform().child(0);
    // Child 0 is used only if it bears this exact name; otherwise child 1 is taken whatever it is
    // called.
    Transform& view =
        first.gameObject().name() == "OnGameCamera" ? first : rig->transform().child(1);
    if (auto* cam = view.gameObject().getComponent<VirtualCamera>()) {
        cam->follow = &target.transform();
        cam->lookAt = &target.transform();
    }
}

void SnoozleCharacter::collectLimbHandles() {
    // Both lists are cleared and then filled in step, so entry i of ikTargets is the object of
    // entry i of ikComponent, and a second call adds no duplicates.
    ikComponent.clear();
    ikTargets.clear();
    const GameObject& root = ChildPath::at(transform(), CharacterPaths::kRigRoot).gameObject();
    for (IK_Target* h : root.getComponentsInChildren<IK_Target>(true)) {
        ikComponent.emplace_back(h);
        ikTargets.emplace_back(&h->gameObject());
    }
}

void SnoozleCharacter::scaleHandleMarkers(float scale, float seconds) {
    // Handles that are gone or have no marker child are skipped. Only the marker is scaled, not
    // the handle itself.
    for (const Ref<IK_Target>& h : ikComponent)
        if (h)
            if (Transform* marker = ChildPath::find(h->transform(), CharacterPaths::kHandleMarker))
                tween::scaleTo(*marker, scale, seconds);
}

// self is a plain pointer kept across the wait, so the character must still be alive, with
// playerController set, when the routine resumes.
Routine SnoozleCharacter::GiveControlAtEndOfFrame(SnoozleCharacter* self) {
    co_await EndOfFrame{};
    self->playerController->canHold = true;
    self->_followPath = true;
    LevelInterface::get().HandOverToPlayer();
}

void SnoozleCharacter::SetABTestValues() {
    const ABTestFlags& f = AbTestPort::get().flags;
    canSkipCinematic = f.skipRewarded;
    cameraFollowWithLerp = f.centerDraggedLimbs;
    ragdollPassOut = f.ragdollPassOut;
    canOutlinePulsate = f.outlinePulsate;
    canGreenSpheresScale = f.greenSpherePulsate;
    canHandCircleAnim = f.specialLevelTutorialsOpen;
    changeFont = f.easierToReadText;
    const int level = Progress::current().level();
    // Level 5 stays silent whatever the flag says; on level 4 the flag alone decides.
    playAudio = f.voiceOverAudio && level != 5;
    speed1 = f.increaseSpeedDuringLevel;
    speed2 = f.grabObjectsBeforCharacter;
    // Sets only the switch. The speed and pull multipliers that depend on it are worked out in
    // setUpPathSpeeds at start.
    _improvedControlls = f.improvedControlls;
}

// ---------------------------------------------------------------------------------------------
// Per frame

void SnoozleCharacter::onFrame() {
    // The cinematic steps first, so what it changes on the character counts in this same frame.
    if (cinematicOn && cinematicTarget && playerController)
        CinematicPort::get().CinematicUpdate(*this, *playerController);
    // Agent levels stop here: they get the cinematic step but no path movement, blend or rope.
    if (specialEventLevels == SpecialEventLevels::Agent) return;
    // Moving comes before blending, so the blend reads the position reached in this frame, while
    // the pull uses the inputTarget chosen in the previous one.
    CharacterPathSettings();
    AnimationBlendController();
    DodgeAimCheck();
    CreateRope(*this).apply();
}

// Null without a controller or a held handle, so callers have to check the result.
Transform* SnoozleCharacter::heldHandle() const {
    if (!playerController || !playerController->ikTarget) return nullptr;
    return &playerController->ikTarget->transform();
}

void SnoozleCharacter::CharacterPathSettings() {
    const PlayerController* pc = playerController.get();
    const bool poseLevel = pc && pc->poseLevel;
    // Measured only while walking; otherwise pullDistance keeps its last value.
    if (_followPath && pc && inputTarget) pullDistance = heldHandlePull(inputTarget->position());
    // A pose level that is walking advances by pathSpeed alone, below. Every other case, including
    // a pose level standing still, goes through PathMovement.
    if (!(poseLevel && _followPath)) {
        PathMovement(*this).apply();
        return;
    }
    // Walking lowers the distance: at pathSpeed 2 and a 0.02 s frame, -0.2 becomes -0.24.
    _distanceTravelled -= pathSpeed * Time::deltaTime();
    PlaceOnPath(_distanceTravelled);
    // The switch can be turned on after start, when no target object was created, so both are
    // checked.
    if (cameraFollowWithLerp && cameraTargetObject) {
        Transform& t = cameraTargetObject->transform();
        // Each frame closes a share of the gap, 0.12 of it for a 0.02 s frame. The clamp keeps
        // frames longer than a sixth of a second from overshooting.
        t.setPosition(
            math::lerp(t.position(), transform().position(), math::clamp01(6 * Time::deltaTime())));
    }
}

// How far the cuff or the held handle is ahead of `from`; the last pull when nothing is held.
float SnoozleCharacter::heldHandlePull(const Vec3& from) const {
    // The caller must have checked playerController.
    const PlayerController& pc = *playerController;
    // The cuff wins over a held handle and is measured along x, even on a z transport level.
    if (pc.isCuffed && pc.cuffTarget) return pc.cuffTarget->position().x - from.x;
    const Transform* held = heldHandle();
    if (!held) return pullDistance;
    // On z transport levels ahead means a smaller z, hence the swapped operands: from z 3 to a
    // handle at z 1 gives 2. Along x, from 3 to 5 also gives 2. A handle behind gives a negative
    // pull.
    return pc.pathZTransportLevel ? from.z - held->position().z : held->position().x - from.x;
}

void SnoozleCharacter::AnimationBlendController() {
    // Happens once after start. With an animation object, the last line of this method sets the
    // parameter again in the same call, so the 0 lasts only without one.
    if (_animTriggered) {
        if (_anim) _anim->setFloat(AnimatorParams::kAnimSpeed, 0);
        _animTriggered = false;
    }
    const PlayerController* pc = playerController.get();
    const bool poseLevel = pc && pc->poseLevel;
    const Transform* held = heldHandle();
    // The hand tags are looked for on the handle's parent, so a handle without a parent does not
    // count as a hand.
    const Transform* bone = held ? held->parent() : nullptr;
    const bool hand = bone && (bone->gameObject().compareTag(Tags::kLeftHand) ||
                               bone->gameObject().compareTag(Tags::kRightHand));
    // Only a held hand outside pose levels is measured from the shoulder. Feet, pose levels and an
    // empty grip use the hips.
    inputTarget = hand && !poseLevel ? characterShoulder : characterHips;
    if (_anim) {
        // An interaction or a pendulum freezes the animator. On pose levels the speed is not put
        // back to 1 here, so it keeps the value it had.
        if (isInteract || (pc && pc->canPendulum))
            _anim->speed = 0;
        else if (!poseLevel)
            _anim->speed = 1;
    }
    if (!_animObject || !_anim) return;
    const float c = float(AnimationClampIndex());
    _animSpeed = c + (_animObject->transform().position().x - transform().position().x);
    // Keeps the blend in a window one unit wide. With c and _animIndex both 0, an object at x 5
    // gives 0.3 for a character at 4.7, 1 for one at 3, and 0 once the character is past it. An
    // _animIndex of 1 moves the window to 1 to 2.
    _clampedAnimSpeed = math::clamp(_animSpeed, c + float(_animIndex), c + float(_animIndex) + 1);
    _anim->setFloat(AnimatorParams::kAnimSpeed, _clampedAnimSpeed);
}

void SnoozleCharacter::onTriggerEnter(Collider& other) {
    CharacterHitInteraction(other);
    PoseBehavior(other);
}

void SnoozleCharacter::PassOut(float duration) {
    CharacterPassOut::start(*this, duration);
}

// Empty until the subsystem named beside each fills it (docs/seams.md).
void SnoozleCharacter::CharacterHitInteraction(Collider&) {}
void SnoozleCharacter::PoseBehavior(Collider&) {}
void SnoozleCharacter::GunBehavior() {
    EventTrace::post("SnoozleCharacter.GunBehavior");
}
void SnoozleCharacter::StartDancePoses() {}
void SnoozleCharacter::StartPoseManagers() {}
void SnoozleCharacter::DodgeAimCheck() {}
int SnoozleCharacter::AnimationClampIndex() const {
    return 0;
}

void SnoozleCharacter::PlaceOnPath(float d) {
    // Only the position changes, not the rotation. Without a path the character stays where it is,
    // so callers need not check.
    if (levelPath) transform().setPosition(levelPath->pointAtDistance(d));
}

// ---------------------------------------------------------------------------------------------
// Talking, cinematics, scene bindings

void SnoozleCharacter::TalkInteraction(std::string_view, float) {
    // Grows by lerpIndex per second and stops just past 1.1, so with lerpIndex 1 the full turn is
    // reached after about a second.
    if (lerpTimer < 1.1f) lerpTimer += lerpIndex * Time::deltaTime();
    turnSpeed = lerpTimer;
    const Camera* cam = Camera::main();
    if (!cam || !characterHeadParent) return;
    direction = math::normalize(cam->transform().position() - transform().position()) * 0.8f;
    rotGoal = math::lookRotation(direction);
    // Each step starts from the head's present rotation, so the growing share makes the turn
    // tighten until it locks onto the camera. The clamp is needed because the timer runs past 1.
    characterHeadParent->setRotation(
        math::slerp(characterHeadParent->rotation(), rotGoal, math::clamp01(turnSpeed)));
}

// The text and clip are taken by value so that the routine owns them across its waits; references
// could outlive what they point to.
Routine SnoozleCharacter::WaitForHeadTurnInitialRotation(SnoozleCharacter* self, float a,
                                                         std::string text, AssetRef audioClip) {
    co_await WaitSeconds{0.5f};
    self->showSpeech(std::move(text), std::move(audioClip));
    // Counts from the call to showSpeech, not from the moment the text is set. With a of 3 and a
    // bubble to shrink, the text is set 0.7 s after the routine began and endSpeech runs at 3.5 s.
    co_await WaitSeconds{a};
    self->endSpeech();
}

// Empties the bubble and shrinks it; when it is small, the line appears and its voice plays.
void SnoozleCharacter::showSpeech(std::string text, AssetRef audioClip) {
    Ref<Text> label = LevelInterface::get().CharacterLineText();
    Ref<AudioSource> voice = scene().findFirst<AudioSource>();
    const bool speak = playAudio && !audioClip.path.empty();
    // This may run after the shrink, so it owns its text and clip and tests the label and voice
    // again at that time.
    auto say = [label, voice, speak, text = std::move(text), clip = std::move(audioClip)] {
        if (label) label->setText(text);
        if (speak && voice) Feedback::get().PlaySound(*voice, clip);
    };
    Transform* bubble = label ? label->transform().parent() : nullptr;
    // With no bubble to animate, the line is delivered at once, and the voice can play even
    // without a label.
    if (!bubble) {
        say();
        return;
    }
    // Cleared before the shrink, so the previous line is not seen on the closing bubble.
    label->setText("");
    tween::scaleTo(*bubble, 0.01f, 0.2f).onComplete(say);
}

// The line is over: the head turns back to rest and the bubble closes.
void SnoozleCharacter::endSpeech() {
    isTalking = false;
    // Back to 0 so that the next talk starts its head turn gently instead of snapping to the
    // camera.
    lerpTimer = 0;
    // Rest is the identity in local space, so the head lines up with its parent whichever way the
    // body faces.
    if (characterHeadParent) tween::localRotateTo(*characterHeadParent, math::identity(), 1.0f);
    if (Text* label = LevelInterface::get().CharacterLineText())
        if (Transform* bubble = label->transform().parent()) tween::scaleTo(*bubble, 0.0f, 0.5f);
}

void SnoozleCharacter::CallActionCinematic(int val) {
    if (!cinematicTarget || !playerController) return;
    const auto* controller = scene().findFirst<CinematicController>();
    // An index outside the list is ignored: with three actions, 0 to 2 run and both -1 and 3 do
    // nothing. The sign is tested before the cast to an unsigned type.
    if (!controller || val < 0 || size_t(val) >= controller->actions.size()) return;
    // A slot in the list may be empty and is then skipped.
    if (ActionBase_SO* action = controller->actions[size_t(val)].get())
        action->EnterBehavior(*this, *playerController);
}

void SnoozleCharacter::DodgeLevelEnvironmentMovement(float targetValue) {
    ::snoozle::DodgeLevelEnvironmentMovement(*this).apply(targetValue);
}

void SnoozleCharacter::EnableAllIkTargets() {
    // Reaches only the handles collected at start, so an earlier call does nothing, and handles
    // that no longer exist are passed over.
    for (const Ref<GameObject>& go : ikTargets)
        if (go) go->setActive(true);
}

}  // namespace snoozle
