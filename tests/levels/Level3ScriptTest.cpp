// Level 3 of the game's build (scene 46, the pool), played headless by scripts: the opening
// hands over to play, the character is pulled past the people and the pool to the finish, and
// a slide back after the wet tiles ends in the water with a loss.
//
// Script words added here: the checks `character NAME [below|above] V`, `point PATH armed
// true|false` and `animator ROOT STATE` read run-time state that scene fields do not show and
// fail the run unless they hold; `await CHECK [timeout S]` runs frames until one holds; `pull P
// until CHECK [timeout S]` holds the hips with pull P meanwhile (the character's own path
// movement reads that held pull, as it reads a pull from a dragged hip).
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
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "interaction/HumanInteractStates.hpp"
#include "interaction/human/AnimatorCheck.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {
namespace {

const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";
const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/levels/scripts/";
constexpr int kLevel3Scene = 46;

// The hold lasts for the one frame, and what was held before is restored after it, so the
// touch control keeps no limb it did not grab.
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

float number(const ScriptWord& w, const char* usage) {
    try {
        return std::stof(w.text);
    } catch (const std::exception&) {
        throw ScriptError(std::string(usage) + ": " + w.text + " is not a number");
    }
}

SnoozleCharacter& sceneCharacter(Scene& s) {
    auto* ch = s.findFirst<SnoozleCharacter>();
    if (!ch) throw ScriptError("the scene has no character");
    return *ch;
}

PlayerController& sceneController(Scene& s) {
    auto* pc = s.findFirst<PlayerController>();
    if (!pc) throw ScriptError("the scene has no touch control");
    return *pc;
}

using Reading = std::function<double(Scene&)>;

const std::map<std::string, Reading>& characterReadings() {
    static const std::map<std::string, Reading> table = {
        {"followPath", [](Scene& s) { return double(sceneCharacter(s)._followPath); }},
        {"playCinematic", [](Scene& s) { return double(sceneCharacter(s).playCinematic); }},
        {"cinematicOn", [](Scene& s) { return double(sceneCharacter(s).cinematicOn); }},
        {"canPee", [](Scene& s) { return double(sceneCharacter(s).canPee); }},
        {"pathSpeed", [](Scene& s) { return double(sceneCharacter(s).pathSpeed); }},
        {"d", [](Scene& s) { return double(sceneCharacter(s)._distanceTravelled); }},
        {"x", [](Scene& s) { return double(sceneCharacter(s).transform().position().x); }},
        {"canHold", [](Scene& s) { return double(sceneController(s).canHold); }},
    };
    return table;
}

double wordValue(const std::string& word) {
    if (word == "true") return 1;
    if (word == "false") return 0;
    try {
        return std::stod(word);
    } catch (const std::exception&) {
        throw ScriptError("expected a number, true or false, got " + word);
    }
}

// `character NAME V` or `character NAME below|above V`, numbers and true/false to 1e-3.
ScriptCheck characterCheck(const ScriptArgs& a) {
    const bool compare = a.size() == 3 && (a[1].text == "below" || a[1].text == "above");
    if (a.size() != 2 && !compare) throw ScriptError("usage: character NAME [below|above] V");
    const auto it = characterReadings().find(a[0].text);
    if (it == characterReadings().end()) throw ScriptError("character: no value " + a[0].text);
    const std::string name = a[0].text, word = a.back().text;
    const std::string relation = compare ? a[1].text : "=";
    const double want = wordValue(word);
    const Reading read = it->second;
    return [=](ScriptRun& run) {
        const double seen = read(run.engine().scene());
        const bool ok = relation == "below"   ? seen < want
                        : relation == "above" ? seen > want
                                              : std::abs(seen - want) <= 1e-3;
        return ScriptCheckResult{ok, "character " + name + " " + relation + " " + word,
                                 std::to_string(seen)};
    };
}

// `point PATH armed true|false`: whether the trigger point at PATH fires when next reached.
ScriptCheck pointCheck(const ScriptArgs& a) {
    if (a.size() != 3 || a[1].text != "armed") throw ScriptError("usage: point PATH armed V");
    const std::string path = a[0].text, word = a[2].text;
    const bool want = wordValue(word) != 0;
    return [=](ScriptRun& run) {
        GameObject* go = run.engine().scene().findObject(path);
        auto* point = go ? go->getComponent<HumanInteractStates>() : nullptr;
        if (!point) throw ScriptError("point: no trigger point at " + path);
        return ScriptCheckResult{point->isInteract == want, "point " + path + " armed " + word,
                                 point->isInteract ? "true" : "false"};
    };
}

// The checks of this file by their first word. They stay local (commands, not conditions of
// the shared table) so that other scripts and their messages see only the standard ones.
ScriptCheck localCheck(const ScriptArgs& words) {
    static const std::map<std::string, ScriptCondition> table = {
        {"character", characterCheck}, {"point", pointCheck}, {"animator", test::animatorCheck}};
    const auto it = words.empty() ? table.end() : table.find(words[0].text);
    if (it == table.end()) throw ScriptError("expected a character, point or animator check");
    return it->second(ScriptArgs(words.begin() + 1, words.end()));
}

// Splits a trailing `timeout S` (default 10 s) off the words.
double takeTimeout(ScriptArgs& words) {
    if (words.size() < 2 || words[words.size() - 2].text != "timeout") return 10.0;
    const double s = number(words.back(), "timeout");
    words.resize(words.size() - 2);
    return s;
}

// Runs frames, each one driven by `step`, until the check holds; fails after the timeout.
void runUntil(ScriptRun& run, const ScriptCheck& check, double timeout,
              const std::function<void(ScriptRun&)>& step) {
    for (int i = run.framesFor(timeout); i > 0; --i) {
        if (check(run).ok) return;
        step(run);
    }
    const ScriptCheckResult r = check(run);
    if (!r.ok)
        throw ScriptError("timed out after " + std::to_string(timeout) + " s: expected " +
                          r.expected + ", saw " + r.seen);
}

// `character ...`, `point ...`, `animator ...`: the check must hold now.
ScriptCommand checkNow(ScriptCondition prepare) {
    return [prepare](const ScriptArgs& a) -> ScriptAction {
        const ScriptCheck check = prepare(a);
        return [check](ScriptRun& run) {
            const ScriptCheckResult r = check(run);
            if (!r.ok) throw ScriptError("expected " + r.expected + ", saw " + r.seen);
        };
    };
}

// `await CHECK [timeout S]`: lets the game run until the check holds.
ScriptAction awaitCheck(const ScriptArgs& a) {
    ScriptArgs words = a;
    const double timeout = takeTimeout(words);
    const ScriptCheck check = localCheck(words);
    return [check, timeout](ScriptRun& run) {
        runUntil(run, check, timeout, [](ScriptRun& r) { r.frame(); });
    };
}

// `pull P until CHECK [timeout S]`: holds the hips with pull P until the check holds, so
// scripts stand when the level's speeds are re-tuned.
ScriptAction pull(const ScriptArgs& a) {
    constexpr const char* kUsage = "usage: pull P until CHECK [timeout S]";
    if (a.size() < 3 || a[1].text != "until") throw ScriptError(kUsage);
    const float p = number(a[0], kUsage);
    ScriptArgs words(a.begin() + 2, a.end());
    const double timeout = takeTimeout(words);
    const ScriptCheck check = localCheck(words);
    return [p, check, timeout](ScriptRun& run) {
        runUntil(run, check, timeout, [p](ScriptRun& r) { pullFrame(r, p); });
    };
}

struct Played {
    int code = 0;
    std::string err;
};

Played play(const std::string& script) {
    // This test's words, for its own runs only: other scripts see the standard tables.
    ScriptRegistration words;
    words.command("pull", pull)
        .command("await", awaitCheck)
        .command("character", checkNow(characterCheck))
        .command("point", checkNow(pointCheck))
        .command("animator", checkNow(test::animatorCheck));
    LaunchOptions o;
    o.assetsDir = kAssets;
    o.script = kScripts + script;
    o.scene = kLevel3Scene;
    o.level = 3;
    o.frames = 4000;
    // The level is played, not its ads: an interstitial (the no-touch one while a script
    // waits) would stop time under the script.
    o.ads = AdsMode::NoFill;
    const test::HeadlessPlay r = test::playHeadless(o, "level3");
    return {r.code, r.err};
}

TEST(Level3ScriptTest, PlaysToItsWinAndItsLoss) {
    const char* kScriptsToPlay[] = {
        "level3-opening-then-win.txt",
        "level3-slide-back-into-the-pool.txt",
    };
    for (const char* script : kScriptsToPlay) {
        const Played p = play(script);
        EXPECT_EQ(p.code, 0) << script << "\n" << p.err;
    }
}

}  // namespace
}  // namespace snoozle
