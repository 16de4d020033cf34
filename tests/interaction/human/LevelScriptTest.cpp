// Levels 1 and 2 of the game's own build, played headless by scripts. The script command
// `pull P SECONDS` holds the hips with pull P for each frame it runs: the character's own path
// movement reads that held pull, as it reads a pull from a dragged hip, and the props along the
// path see the hips' effector as the grip.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "app/HeadlessPlay.hpp"
#include "app/automation/ScriptCommands.hpp"
#include "app/automation/ScriptConditions.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRegistration.hpp"
#include "app/automation/ScriptRun.hpp"
#include "character/IK_Target.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "interaction/SnoozleInteraction.hpp"
#include "interaction/human/AnimatorCheck.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/rig/FullBodyIK.hpp"

namespace snoozle {
namespace {

const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";
const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/interaction/human/scripts/";

double number(const std::string& word) {
    try {
        return std::stod(word);
    } catch (const std::exception&) {
        throw ScriptError("expected a number, got " + word);
    }
}

double wordValue(const std::string& word) {
    if (word == "true") return 1;
    if (word == "false") return 0;
    return number(word);
}

SnoozleCharacter& sceneCharacter(Scene& s) {
    auto* ch = s.findFirst<SnoozleCharacter>();
    if (!ch) throw ScriptError("the scene has no character");
    return *ch;
}

// Where a finger dragging the hips would hold them: the pull ahead of the character's place on
// its path, at hip height. Measured from the path, not from the hips, so an effector that
// follows the finger target cannot chase itself away.
Vec3 fingerOnPath(const SnoozleCharacter& ch, float p) {
    const float hipHeight = ch.characterHips ? ch.characterHips->localPosition().y : 0.5f;
    return ch.transform().position() + Vec3(p, hipHeight, 0);
}

// The hold lasts for the one frame, and what was held before is restored after it, so the
// touch control keeps no limb it did not grab. With no handle grabbed the character keeps the
// pull it is given (a cuff still pulls from its target, as in play); the hips' effector stands
// in as the held effector, whose weight the props set as they take the hand, and the finger
// target is where a finger dragging the hips would hold it.
void pullFrame(ScriptRun& run, float p) {
    Scene& s = run.engine().scene();
    auto* ch = s.findFirst<SnoozleCharacter>();
    auto* pc = s.findFirst<PlayerController>();
    if (!ch || !pc) throw ScriptError("pull: the scene has no character and touch control");
    const bool held = pc->_hasDetected;
    const EffectorRef grip = pc->_ikEffector;
    pc->_hasDetected = true;
    if (!grip && pc->ikController) pc->_ikEffector = pc->ikController->ref(EffectorId::Body);
    ch->pullDistance = p;
    ch->inputTarget = ch->characterHips;
    if (pc->ikTargetObject) pc->ikTargetObject->setPosition(fingerOnPath(*ch, p));
    run.frame();
    pc->_hasDetected = held;
    pc->_ikEffector = grip;
}

// `pull P SECONDS`, or `pull P to X`: until the character has come to x X (at most 10 s).
ScriptAction pull(const ScriptArgs& a) {
    const bool to = a.size() == 3 && a[1].text == "to";
    if (a.size() != 2 && !to) throw ScriptError("usage: pull P SECONDS | pull P to X");
    const float p = float(number(a[0].text));
    const double value = number(a.back().text);
    if (!to)
        return [p, value](ScriptRun& run) {
            for (int i = run.framesFor(value); i > 0; --i)
                pullFrame(run, p);
        };
    return [p, value](ScriptRun& run) {
        const SnoozleCharacter& ch = sceneCharacter(run.engine().scene());
        for (int i = run.framesFor(10); ch.transform().position().x > value; --i) {
            if (i == 0)
                throw ScriptError("the character did not come to x " + std::to_string(value) +
                                  " within 10 s, it stands at " +
                                  std::to_string(ch.transform().position().x));
            pullFrame(run, p);
        }
    };
}

// `grab PART`: a tap on that limb's handle. The touch control grabs it as a press does, one
// frame runs, the finger lifts; the pulls that follow hold the hips again, as before the tap.
ScriptAction grab(const ScriptArgs& a) {
    static const std::map<std::string, EffectedParts> kParts = {
        {"RightHand", EffectedParts::RightHand},
        {"LeftHand", EffectedParts::LeftHand},
        {"Hips", EffectedParts::Hips},
        {"RightFoot", EffectedParts::RightFoot},
        {"LeftFoot", EffectedParts::LeftFoot}};
    const auto part = a.size() == 1 ? kParts.find(a[0].text) : kParts.end();
    if (part == kParts.end()) throw ScriptError("usage: grab RightHand|LeftHand|Hips|...Foot");
    return [want = part->second](ScriptRun& run) {
        for (IK_Target* handle : run.engine().scene().findAll<IK_Target>()) {
            PlayerController* pc = handle->playerController.get();
            if (handle->effectedPart != want || !pc) continue;
            const Ref<IK_Target> before = pc->ikTarget;
            pc->grab(*handle);
            run.frame();
            pc->ResetIKEffector();
            pc->ikTarget = before;
            pc->_ikEffector = {};
            return;
        }
        throw ScriptError("grab: the character has no such handle");
    };
}

using Read = std::function<double(Scene&, const std::string& object)>;

SnoozleInteraction& propAt(Scene& s, const std::string& object) {
    GameObject* go = s.findObject(object);
    auto* si = go ? go->getComponent<SnoozleInteraction>() : nullptr;
    if (!si) throw ScriptError("no interaction on " + object);
    return *si;
}

PlayerController& sceneController(Scene& s) {
    PlayerController* pc = sceneCharacter(s).playerController.get();
    if (!pc) throw ScriptError("the character has no touch control");
    return *pc;
}

// Run-time state that scene fields do not show: the character's and its touch control's
// (`character NAME ...`) and a prop interaction's, found by object name (`prop NAME VALUE ...`).
const std::map<std::string, Read>& readings() {
    static const std::map<std::string, Read> table = {
        {"followPath", [](Scene& s, auto&) { return double(sceneCharacter(s)._followPath); }},
        {"pathSpeed", [](Scene& s, auto&) { return double(sceneCharacter(s).pathSpeed); }},
        {"d", [](Scene& s, auto&) { return double(sceneCharacter(s)._distanceTravelled); }},
        {"checkPoint", [](Scene& s, auto&) { return double(sceneCharacter(s).checkPoint); }},
        {"isInteract", [](Scene& s, auto&) { return double(sceneCharacter(s).isInteract); }},
        {"canOpenGate", [](Scene& s, auto&) { return double(sceneCharacter(s).canOpenGate); }},
        {"playCinematic", [](Scene& s, auto&) { return double(sceneCharacter(s).playCinematic); }},
        {"canHold", [](Scene& s, auto&) { return double(sceneController(s).canHold); }},
        {"releaseGrab", [](Scene& s, auto& p) { return double(propAt(s, p).releaseGrab); }},
        {"interactionCount",
         [](Scene& s, auto& p) { return double(propAt(s, p).interactionCount); }},
        {"enabled", [](Scene& s, auto& p) { return double(propAt(s, p).enabled()); }},
        {"isHeavyObstacle", [](Scene& s, auto& p) { return double(propAt(s, p).isHeavyObstacle); }},
        {"hint",
         [](Scene& s, auto& p) {
             const SnoozleInteraction& si = propAt(s, p);
             if (!si.onBoardingObject) throw ScriptError(p + " has no hint object");
             return double(si.onBoardingObject->activeSelf());
         }},
    };
    return table;
}

// `[OBJECT] NAME VALUE` or `[OBJECT] NAME below|above VALUE`, numbers and true/false to 1e-3.
ScriptCheck check(const ScriptArgs& a, bool onProp, const char* usage) {
    const size_t first = onProp ? 1 : 0;
    const bool compare =
        a.size() == first + 3 && (a[first + 1].text == "below" || a[first + 1].text == "above");
    if (a.size() != first + 2 && !compare) throw ScriptError(usage);
    const auto it = readings().find(a[first].text);
    if (it == readings().end()) throw ScriptError("no value " + a[first].text);
    const std::string object = onProp ? a[0].text : "", name = a[first].text;
    const std::string word = a.back().text, relation = compare ? a[first + 1].text : "=";
    const double want = wordValue(word);
    const Read read = it->second;
    const std::string what = onProp ? "prop " + object + " " + name : "character " + name;
    return [=](ScriptRun& run) {
        const double seen = read(run.engine().scene(), object);
        const bool ok = relation == "below"   ? seen < want
                        : relation == "above" ? seen > want
                                              : std::abs(seen - want) <= 1e-3;
        return ScriptCheckResult{ok, what + " " + relation + " " + word, std::to_string(seen)};
    };
}

ScriptCheck characterCheck(const ScriptArgs& a) {
    return check(a, false, "usage: character NAME [below|above] V");
}

ScriptCheck propCheck(const ScriptArgs& a) {
    return check(a, true, "usage: prop OBJECT NAME [below|above] V");
}

int play(int scene, const std::string& script, std::string& err) {
    // This test's words, for its own runs only: other scripts see the standard tables.
    ScriptRegistration words;
    words.command("pull", pull)
        .command("grab", grab)
        .condition("character", characterCheck)
        .condition("prop", propCheck)
        .condition("animator", test::animatorCheck);
    LaunchOptions o;
    o.assetsDir = kAssets;
    o.script = kScripts + script;
    o.scene = scene;
    o.frames = 4000;
    // The level is played, not its ads: an interstitial (the no-touch one while a script
    // waits) would stop time under the script.
    o.ads = AdsMode::NoFill;
    const test::HeadlessPlay r = test::playHeadless(o, "levels");
    err = r.err + r.out;
    return r.code;
}

TEST(LevelScriptTest, LevelsPlayToTheirEnd) {
    const struct {
        int scene;
        const char* script;
    } kCases[] = {
        {2, "level1-people-react-then-win.txt"},
        {2, "level1-lamp-teddy-table.txt"},
        {3, "level2-stage-then-key-and-gate.txt"},
        {2, "level1-no-pull-no-win.txt"},
    };
    for (const auto& c : kCases) {
        std::string err;
        EXPECT_EQ(play(c.scene, c.script, err), 0) << c.script << "\n" << err;
    }
}

}  // namespace
}  // namespace snoozle
