// Levels 1 and 2 of the game's own build, played headless by scripts. The script command
// `pull P SECONDS` holds the hips with pull P for each frame it runs: the character's own path
// movement reads that held pull, as it reads a pull from a dragged hip.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/HeadlessRunner.hpp"
#include "app/SnoozleProcess.hpp"
#include "app/automation/ScriptCommands.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRun.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {
namespace {

const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";
const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/interaction/human/scripts/";

// The hold lasts for the one frame, and what was held before is restored after it, so the
// touch control keeps no limb it did not grab. With no handle grabbed the character keeps the
// pull it is given (a cuff still pulls from its target, as in play).
void pullFrame(ScriptRun& run, float p) {
    Scene& s = run.engine().scene();
    auto* ch = s.findFirst<SnoozleCharacter>();
    auto* pc = s.findFirst<PlayerController>();
    if (!ch || !pc) throw ScriptError("pull: the scene has no character and touch control");
    const bool held = pc->_hasDetected;
    pc->_hasDetected = true;
    ch->pullDistance = p;
    ch->inputTarget = ch->characterHips;
    run.frame();
    pc->_hasDetected = held;
}

ScriptAction pull(const ScriptArgs& a) {
    if (a.size() != 2) throw ScriptError("usage: pull P SECONDS");
    const float p = std::stof(a[0].text);
    const double seconds = std::stod(a[1].text);
    return [p, seconds](ScriptRun& run) {
        for (int i = run.framesFor(seconds); i > 0; --i)
            pullFrame(run, p);
    };
}

// `character NAME VALUE` or `character NAME below|above VALUE`: run-time state of the
// character that scene fields do not show (followPath, pathSpeed, d, checkPoint).
double characterValue(Scene& s, const std::string& name) {
    auto* ch = s.findFirst<SnoozleCharacter>();
    if (!ch) throw ScriptError("character: the scene has no character");
    if (name == "followPath") return ch->_followPath;
    if (name == "pathSpeed") return ch->pathSpeed;
    if (name == "d") return ch->_distanceTravelled;
    if (name == "checkPoint") return ch->checkPoint;
    throw ScriptError("character: no value " + name);
}

ScriptAction character(const ScriptArgs& a) {
    const bool compare = a.size() == 3 && (a[1].text == "below" || a[1].text == "above");
    if (a.size() != 2 && !compare) throw ScriptError("usage: character NAME [below|above] V");
    const std::string name = a[0].text, word = a.back().text;
    const std::string relation = compare ? a[1].text : "=";
    const double want = word == "true" ? 1 : word == "false" ? 0 : std::stod(word);
    return [name, relation, want, word](ScriptRun& run) {
        const double seen = characterValue(run.engine().scene(), name);
        const bool ok = relation == "below"   ? seen < want
                        : relation == "above" ? seen > want
                                              : std::abs(seen - want) <= 1e-3;
        if (!ok)
            throw ScriptError("expected character " + name + " " + relation + " " + word +
                              ", saw " + std::to_string(seen));
    };
}

// `animator ROOT STATE`: the first animator below the root object ROOT plays STATE.
ScriptAction animatorState(const ScriptArgs& a) {
    if (a.size() != 2) throw ScriptError("usage: animator ROOT STATE");
    const std::string root = a[0].text, want = a[1].text;
    return [root, want](ScriptRun& run) {
        GameObject* go = run.engine().scene().findObject(root);
        Animator* anim = go ? go->getComponentInChildren<Animator>(true) : nullptr;
        if (!anim) throw ScriptError("animator: no animator below " + root);
        if (anim->currentState() != want)
            throw ScriptError("expected " + root + " in " + want + ", saw " + anim->currentState());
    };
}

int play(int scene, const std::string& script, std::string& err) {
    ScriptCommands::add("pull", pull);
    ScriptCommands::add("character", character);
    ScriptCommands::add("animator", animatorState);
    const auto dir = test::freshFolder("levels");
    LaunchOptions o;
    o.assetsDir = kAssets;
    o.script = kScripts + script;
    o.dataDir = dir.string();
    o.scene = scene;
    o.frames = 3000;
    std::ostringstream out, errs;
    const int code = HeadlessRunner::run(o, out, errs);
    err = errs.str();
    return code;
}

TEST(LevelScriptTest, LevelsPlayToTheirEnd) {
    const struct {
        int scene;
        const char* script;
    } kCases[] = {
        {2, "level1-people-react-then-win.txt"},
        {3, "level2-stage-then-arrest-then-win.txt"},
        {2, "level1-no-pull-no-win.txt"},
    };
    for (const auto& c : kCases) {
        std::string err;
        EXPECT_EQ(play(c.scene, c.script, err), 0) << c.script << "\n" << err;
    }
}

}  // namespace
}  // namespace snoozle
