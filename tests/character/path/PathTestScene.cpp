/*
 * Builds a small level in code and drives it frame by frame, so path tests need no scene file.
 * Opening creates the path first, then the character that looks it up by name, then the controller
 * and the caller's additions, and runs two frames. The accessors search the loaded scene on each
 * call and dereference the result, so they need an opened scene.
 */
#include "character/path/PathTestScene.hpp"

#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/paths/BezierPath.hpp"

namespace snoozle {

namespace {
GameObject& child(Scene& s, const char* name, GameObject& parent) {
    return s.createObject(name, &parent.transform());
}

void buildCharacter(Scene& s) {
    GameObject& root = s.createObject("Character");
    GameObject& model = child(s, "Model", root);
    GameObject& rig = child(s, "Rig", model);
    child(s, "Handles", rig);
    GameObject& physics = child(s, "Physics", model);
    child(s, "Filler", physics);
    child(s, "Puppet", physics);
    GameObject& hips = child(s, "Hips", root);
    hips.transform().setLocalPosition(Vec3(0, 0.5f, 0));
    GameObject& chest = child(s, "Chest", hips);
    // Relative to the hips, so the chest ends up 0.9 above the root.
    chest.transform().setLocalPosition(Vec3(0, 0.4f, 0));
    auto& c = root.addComponent<SnoozleCharacter>();
    c.levelPath = s.findObject("LevelPath")->getComponent<BezierPath>();
    c.characterHips = &hips.transform();
    c.characterShoulder = &chest.transform();
}
}  // namespace

void PathTestScene::open(float length, const std::function<void(Scene&)>& extra) {
    engine.loadScene([length, extra](Scene& s) {
        auto& path = s.createObject("LevelPath").addComponent<BezierPath>();
        path.setAnchors({Vec3(-length, 0, 0), Vec3(0, 0, 0)});
        path.setAutoSmooth(true);
        buildCharacter(s);
        s.createObject("Controller").addComponent<PlayerController>();
        if (extra) extra(s);
    });
    engine.runFrames(2, kDt);
}

void PathTestScene::seconds(double s) {
    // Rounds to the nearest whole frame: 0.5 s gives 30 frames, 0.005 s gives none.
    engine.runFrames(int(s / kDt + 0.5), kDt);
}

SnoozleCharacter& PathTestScene::character() {
    return *engine.scene().findFirst<SnoozleCharacter>();
}

PlayerController& PathTestScene::controller() {
    return *engine.scene().findFirst<PlayerController>();
}

BezierPath& PathTestScene::path() {
    return *engine.scene().findFirst<BezierPath>();
}

void PathTestScene::placeAt(float d) {
    // Distance and position are set as a pair, so that the two agree.
    character()._distanceTravelled = d;
    character().PlaceOnPath(d);
}

}  // namespace snoozle
