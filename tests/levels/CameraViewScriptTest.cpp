// The game view keeps the sleeper in the picture, played headless on level 1 and on the
// stand-in every undesigned level plays: the hips and then a foot hauled to the top of the
// screen leave the head in view (in levels 2, 3 and entry 35 too), and a hand dragged ahead
// has the camera lead after it.
//
// Script words added here: `grab PATH` presses where the main camera shows the object at
// PATH; the conditions (for `expect` and `until`) `onscreen PATH [above Y]` (the main camera shows
// it inside the screen, and higher than the screen fraction Y when given) and `lead above|below V`
// (how far the camera's smoothed target runs ahead of the character along the level's forward
// direction, metres).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/HeadlessPlay.hpp"
#include "app/automation/ObjectPath.hpp"
#include "app/automation/ScriptCommands.hpp"
#include "app/automation/ScriptConditions.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRegistration.hpp"
#include "app/automation/ScriptRun.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {
namespace {

const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";
const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/levels/scripts/";

float number(const ScriptWord& w, const char* usage) {
    try {
        return std::stof(w.text);
    } catch (const std::exception&) {
        throw ScriptError(std::string(usage) + ": " + w.text + " is not a number");
    }
}

// Where the main camera shows the object at path, in screen fractions (z: its depth).
Vec3 shownAt(ScriptRun& run, const std::string& path) {
    std::string why;
    GameObject* go = ObjectPath::find(run.engine().scene(), path, why);
    if (!go) throw ScriptError(why);
    const Camera* cam = Camera::main();
    if (!cam) throw ScriptError("no camera in the scene");
    const Vec3 p = cam->worldToScreenPoint(go->transform().position());
    return {Vec2(p) / cam->pixelSize(), p.z - cam->nearClip};
}

ScriptAction grab(const ScriptArgs& a) {
    if (a.size() != 1) throw ScriptError("usage: grab PATH");
    const std::string path = a[0].text;
    return [path](ScriptRun& run) {
        run.pointerDown(Vec2(shownAt(run, path)));
        run.frame();
    };
}

ScriptCheck onscreen(const ScriptArgs& a) {
    const bool above = a.size() == 3 && a[1].text == "above";
    if (a.size() != 1 && !above) throw ScriptError("usage: onscreen PATH [above Y]");
    const std::string path = a[0].text;
    const float floor = above ? number(a[2], "onscreen") : 0.0f;
    return [path, floor](ScriptRun& run) {
        const Vec3 p = shownAt(run, path);
        const bool inside = p.z > 0 && p.x >= 0 && p.x <= 1 && p.y >= floor && p.y <= 1;
        return ScriptCheckResult{
            inside, path + " on screen above " + std::to_string(floor),
            p.z > 0 ? "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")" : "behind"};
    };
}

ScriptCheck lead(const ScriptArgs& a) {
    if (a.size() != 2 || (a[0].text != "above" && a[0].text != "below"))
        throw ScriptError("usage: lead above|below V");
    const bool above = a[0].text == "above";
    const float v = number(a[1], "lead");
    const std::string expected = "lead " + a[0].text + " " + a[1].text;
    return [above, v, expected](ScriptRun& run) {
        Scene& s = run.engine().scene();
        const auto* ch = s.findFirst<SnoozleCharacter>();
        const auto* pc = s.findFirst<PlayerController>();
        if (!ch || !pc || !ch->cameraTargetObject)
            throw ScriptError("lead: no character following its camera target");
        const float ahead =
            (ch->cameraTargetObject->transform().position().x - ch->transform().position().x) *
            pc->levelForwardX();
        return ScriptCheckResult{above ? ahead > v : ahead < v, expected, std::to_string(ahead)};
    };
}

struct Played {
    int code = 0;
    std::string err;
};

Played play(const std::string& script, int scene, int level,
            const std::vector<test::AbChoice>& groups) {
    ScriptRegistration words;
    words.command("grab", grab).condition("onscreen", onscreen).condition("lead", lead);
    LaunchOptions o;
    o.assetsDir = kAssets;
    o.script = kScripts + script;
    o.scene = scene;
    o.level = level;
    o.frames = 4000;
    const test::HeadlessPlay r = test::playHeadless(o, "camera-view", groups);
    return {r.code, r.err + r.out};
}

// Level 1 (build index 2), level 6, which plays the stand-in (build index 18), and for the
// haul the other designed scenes, in the default groups; the lead in the centred-lerp group
// (iteration Two, group 1).
TEST(CameraViewScriptTest, TheSleeperStaysInTheView) {
    struct Case {
        const char* script;
        int scene, level;
        std::vector<test::AbChoice> groups;
    };
    const std::vector<test::AbChoice> lerp = {{AbIteration::Two, 1}};
    const Case cases[] = {
        {"camera-hips-and-foot-hauled-up.txt", 2, 1, {}},
        {"camera-hips-and-foot-hauled-up.txt", 18, 6, {}},
        {"camera-hips-and-foot-hauled-up.txt", 3, 2, {}},
        {"camera-hips-and-foot-hauled-up.txt", 46, 3, {}},
        {"camera-hips-and-foot-hauled-up.txt", 36, 35, {}},
        {"camera-leads-the-dragged-hand.txt", 2, 1, lerp},
        {"camera-leads-the-dragged-hand.txt", 18, 6, lerp},
    };
    for (const Case& c : cases) {
        const Played p = play(c.script, c.scene, c.level, c.groups);
        EXPECT_EQ(p.code, 0) << c.script << " in scene " << c.scene << "\n" << p.err;
    }
}

}  // namespace
}  // namespace snoozle
