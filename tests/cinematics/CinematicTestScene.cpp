/*
 * Builds a whole cinematic level in code and runs it at a fixed step of 1/60 s, keeping a game
 * clock beside the engine. Opening creates the level path, cameras, interface, second character,
 * cinematic controller and main character in that order, lets the caller fill in the steps, then
 * runs one frame. The accessors find objects by type, name or child index, so names and creation
 * order in the builders matter to them. They dereference what they find, so the scene must be open
 * and hold the object. The static helpers make steps while the scene is still being built.
 */
#include "cinematics/CinematicTestScene.hpp"

#include <filesystem>

#include "character/CameraManager.hpp"
#include "character/IK_Target.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "cinematics/CinematicController.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/camera/StateDrivenCamera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/UIManager.hpp"

namespace snoozle {
namespace {
GameObject& child(Scene& s, const char* name, GameObject& parent) {
    return s.createObject(name, &parent.transform());
}

// Each state of the rig has a child camera of the same name, and a transition reads trigger,
// arrow, target state. The trigger Talk, for example, leads to TalkCamera.
void buildCameras(Scene& s) {
    GameObject& cam = s.createObject("Main Camera");
    cam.setTag(Camera::kMainTag);
    cam.addComponent<Camera>();
    cam.transform().setPosition(Vec3(-5, 2, -10));
    GameObject& rig = s.createObject("CameraRig");
    auto& sdc = rig.addComponent<StateDrivenCamera>();
    sdc.defaultState = "OnGameCamera";
    sdc.transitions = {"OnGameCamera_AnimationTrigger -> OnGameCamera",
                       "StartCamera_AnimationTrigger -> StartCamera", "Talk -> TalkCamera"};
    for (const char* name : {"OnGameCamera", "StartCamera", "TalkCamera"})
        child(s, name, rig).addComponent<VirtualCamera>();
    s.createObject("CameraManager").addComponent<CameraManager>();
}

// The speech canvas (panel 0 with text 2 and emoji 3) and the balloon (text 0, emoji last).
void buildInterface(Scene& s) {
    // Created in index order: Back and Bubble take 0 and 1 so that the text lands at 2 and the
    // emoji at 3, where panelEmoji() looks. A child inserted before them would make it return
    // another object.
    GameObject& speech = s.createObject("SpeechCanvas");
    speech.addComponent<Canvas>().setRenderMode(Canvas::RenderMode::WorldSpace);
    GameObject& panel = child(s, "Panel", speech);
    panel.transform().setLocalScale(Vec3(0));
    child(s, "Back", panel);
    child(s, "Bubble", panel);
    child(s, "Line", panel).addComponent<Text>();
    GameObject& emoji = child(s, "Emoji", panel);
    emoji.addComponent<Image>();
    emoji.setActive(false);
    GameObject& screen = s.createObject("GameCanvas");
    screen.addComponent<Canvas>();
    GameObject& balloon = child(s, "Balloon", screen);
    balloon.transform().setLocalScale(Vec3(0));
    child(s, "BalloonLine", balloon).addComponent<Text>();
    // Holds index 1, so that the emoji gets 2, the index balloonEmoji() uses.
    child(s, "BalloonPicture", balloon);
    child(s, "BalloonEmoji", balloon).setActive(false);
    auto& ui = s.createObject("UI").addComponent<UIManager>();
    ui.snoozleCharacterCanvas = speech.getComponent<Canvas>();
    ui.cinematicSpeechBaloon = &balloon;
    ui.progressTargets = {&s.createObject("Goal")};
}

// Sets the second character between its walk points: from x = 6 it is 4 to Point0 and 2 to Point1.
void buildOther(Scene& s) {
    GameObject& other = s.createObject("Other");
    other.transform().setPosition(Vec3(6, 0, 0));
    child(s, "OtherRig", other).addComponent<Animator>();
    s.createObject("Point0").transform().setPosition(Vec3(2, 0, 0));
    s.createObject("Point1").transform().setPosition(Vec3(8, 0, 0));
    auto& cine = s.createObject("CinePath").addComponent<BezierPath>();
    // Apart from the level path, which runs from x = -10 to 0 at z = 0, so a position shows which
    // path the character is on.
    cine.setAnchors({Vec3(-20, 0, 2), Vec3(-10, 0, 2)});
    cine.setAutoSmooth(true);
}

// LevelPath must exist already, as the lookup below is dereferenced.
void buildCharacter(Scene& s, const CinematicTestScene::Options& o) {
    GameObject& root = s.createObject("Character");
    GameObject& model = child(s, "Model", root);
    GameObject& rig = child(s, "Rig", model);
    rig.addComponent<Animator>();
    GameObject& handles = child(s, "Handles", rig);
    GameObject& hand = child(s, "HandTarget", handles);
    hand.addComponent<IK_Target>();
    // Three children in a fixed order: the marker must be third, since marker() returns child 2.
    child(s, "Grip", hand);
    child(s, "Collider", hand);
    child(s, "Marker", hand).transform().setLocalScale(Vec3(0));
    GameObject& physics = child(s, "Physics", model);
    child(s, "Filler", physics);
    child(s, "Puppet", physics);
    GameObject& hips = child(s, "Hips", root);
    GameObject& head = child(s, "Head", hips);
    // High enough above the hips to count as standing when a line is placed.
    head.transform().setLocalPosition(Vec3(0, 1.2f, 0));
    auto& c = root.addComponent<SnoozleCharacter>();
    c.levelPath = s.findObject("LevelPath")->getComponent<BezierPath>();
    c.characterHips = &hips.transform();
    c.characterShoulder = &hips.transform();
    c.characterHeadParent = &head.transform();
    c.playCinematic = o.playCinematic;
    c.playAudio = o.playAudio;
    c.emojiInsteadOfText = o.emoji;
    c.pathSpeed = 1;
    s.createObject("Controller").addComponent<PlayerController>().poseLevel = o.poseLevel;
}
}  // namespace

void CinematicTestScene::open(const Options& options,
                              const std::function<void(CinematicController&)>& steps) {
    // The time scale is static state, so one left by an earlier test would change the speed of
    // this one.
    Time::setTimeScale(1);
    engine.loadScene([this, options, steps](Scene& s) {
        auto& path = s.createObject("LevelPath").addComponent<BezierPath>();
        path.setAnchors({Vec3(-10, 0, 0), Vec3(0, 0, 0)});
        path.setAutoSmooth(true);
        buildCameras(s);
        // Without the interface, panel(), line() and balloon() have no object to return.
        if (options.withUI) buildInterface(s);
        buildOther(s);
        GameObject& holder = s.createObject("Cinematic");
        auto& voice = holder.addComponent<AudioSource>();
        voice.setPlayOnAwake(false);
        auto& cinematic = holder.addComponent<CinematicController>();
        cinematic.audioSource = &voice;
        cinematic.characterClip = {VoiceClip("audio/voice/level1_reply.wav"),
                                   VoiceClip("audio/voice/level1_path.wav")};
        cinematic.cinematicCharacterClip = {VoiceClip("audio/voice/level1_other.wav"),
                                            VoiceClip("audio/voice/level2_other.wav")};
        cinematic.endGameCharacterClip = VoiceClip("audio/voice/level1_end.wav");
        buildCharacter(s, options);
        // Last, so that the steps can refer to the level's objects by name; an empty function is
        // skipped.
        if (steps) steps(cinematic);
    });
    AudioSystem::current().setAssetRoot(std::filesystem::path(SNOOZLE_TEST_DIR).parent_path() /
                                        "assets");
    // voices() counts from here, so plays of an earlier test do not add to it.
    AudioSystem::current().clearPlays();
    clock = 0;
    // This frame counts: the clock stands at 1/60 s when a test takes over.
    engine.frame(kDt);
    clock += kDt;
}

void CinematicTestScene::seconds(double s) {
    // Rounds to whole frames, and the clock adds the frames run rather than s: 3.2 s is 192
    // frames.
    const int n = int(s / kDt + 0.5);
    engine.runFrames(n, kDt);
    clock += n * kDt;
}

// Tests done() before each frame, so a condition that already holds costs no time and returns 0.
// At the limit it gives up and returns about limit, so callers judge by the time returned.
double CinematicTestScene::until(const std::function<bool()>& done, double limit) {
    const double start = clock;
    while (!done() && clock - start < limit) {
        engine.frame(kDt);
        clock += kDt;
    }
    return clock - start;
}

SnoozleCharacter& CinematicTestScene::character() {
    return *engine.scene().findFirst<SnoozleCharacter>();
}
PlayerController& CinematicTestScene::controller() {
    return *engine.scene().findFirst<PlayerController>();
}
CinematicController& CinematicTestScene::cinematic() {
    return *engine.scene().findFirst<CinematicController>();
}
StateDrivenCamera& CinematicTestScene::rig() {
    return *engine.scene().findFirst<StateDrivenCamera>();
}
UIManager& CinematicTestScene::ui() {
    return *engine.scene().findFirst<UIManager>();
}
Transform& CinematicTestScene::panel() {
    return object("Panel").transform();
}
Text& CinematicTestScene::line() {
    return *object("Line").getComponent<Text>();
}
Transform& CinematicTestScene::panelEmoji() {
    return panel().child(3);
}
Transform& CinematicTestScene::balloon() {
    return object("Balloon").transform();
}
Text& CinematicTestScene::balloonLine() {
    return *object("BalloonLine").getComponent<Text>();
}
Transform& CinematicTestScene::balloonEmoji() {
    return balloon().child(2);
}
Transform& CinematicTestScene::marker() {
    return object("HandTarget").transform().child(2);
}
GameObject& CinematicTestScene::object(const std::string& name) {
    GameObject* found = nullptr;
    engine.scene().forEachObject([&](GameObject& go) {
        // The first match wins; the walk goes on, but later objects of the same name are ignored.
        if (!found && go.name() == name) found = &go;
    });
    return *found;
}
BezierPath& CinematicTestScene::cinePath() {
    return *object("CinePath").getComponent<BezierPath>();
}
size_t CinematicTestScene::voices() const {
    return AudioSystem::current().plays().size();
}

CinematicTargets CinematicTestScene::movePos(float dialogueDelay, float duration) {
    CinematicTargets t;
    t.controllerType = CinematicCharacterControllerType::MovePos;
    t.dialogueDelay = dialogueDelay;
    t.duration = duration;
    return t;
}

GameObject* CinematicTestScene::find(CinematicController& in, const char* name) {
    // Goes through the controller's scene, since the steps callback is handed only the controller.
    return in.scene().findObject(name);
}

CinematicTargets CinematicTestScene::pathStep(CinematicController& in, float dialogueDelay,
                                              float duration) {
    CinematicTargets t = movePos(dialogueDelay, duration);
    // Overrides the kind set by movePos(), keeping the delay and duration.
    t.controllerType = CinematicCharacterControllerType::Path;
    t.cinematicPath = find(in, "CinePath")->getComponent<BezierPath>();
    t.cinematicPathSpeed = 2;
    t.animTrigger = {"Run", "Go"};
    t.dialogueText = "Off I go";
    return t;
}

}  // namespace snoozle
