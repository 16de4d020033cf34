// Levels 1 and 2 of the game's build played by pointer alone, as a player would: the tap to
// start during the opening, the hand-over's handles, a grip a prop takes under a held finger.
//
// Script words added here, to look and not to play: `scale PATH S [WITHIN]` (the object's
// local scale, x, is S), `held NAME` (the touch control holds the limb handle of that name)
// and `played CLIP` (the clip was played since the run began).
#include <gtest/gtest.h>

#include <cmath>

#include "app/HeadlessPlay.hpp"
#include "app/automation/ObjectPath.hpp"
#include "app/automation/ScriptConditions.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRegistration.hpp"
#include "app/automation/ScriptRun.hpp"
#include "character/IK_Target.hpp"
#include "character/PlayerController.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {
namespace {

const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";
const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/levels/scripts/pointer/";

float number(const std::string& word) {
    try {
        return std::stof(word);
    } catch (const std::exception&) {
        throw ScriptError("expected a number, got " + word);
    }
}

ScriptCheck scaleCheck(const ScriptArgs& a) {
    if (a.size() != 2 && a.size() != 3) throw ScriptError("usage: scale PATH S [WITHIN]");
    const std::string path = a[0].text;
    const float want = number(a[1].text), within = a.size() == 3 ? number(a[2].text) : 0.01f;
    return [=](ScriptRun& run) {
        std::string why;
        GameObject* go = ObjectPath::find(run.engine().scene(), path, why);
        if (!go) throw ScriptError("scale: no object " + path + ": " + why);
        const float seen = go->transform().localScale().x;
        return ScriptCheckResult{std::abs(seen - want) <= within,
                                 "scale of " + path + " " + a[1].text, std::to_string(seen)};
    };
}

ScriptCheck heldCheck(const ScriptArgs& a) {
    if (a.size() != 1) throw ScriptError("usage: held NAME");
    const std::string want = a[0].text;
    return [want](ScriptRun& run) {
        auto* pc = run.engine().scene().findFirst<PlayerController>();
        if (!pc) throw ScriptError("held: the scene has no touch control");
        const std::string seen =
            pc->_hasDetected && pc->ikTarget ? pc->ikTarget->gameObject().name() : "nothing";
        return ScriptCheckResult{seen == want, "holding " + want, seen};
    };
}

ScriptCheck playedCheck(const ScriptArgs& a) {
    if (a.size() != 1) throw ScriptError("usage: played CLIP");
    const std::string want = a[0].text;
    return [want](ScriptRun&) {
        for (const AudioPlay& p : AudioSystem::current().plays())
            if (p.clip.ends_with(want)) return ScriptCheckResult{true, "played " + want, want};
        return ScriptCheckResult{false, "played " + want, "not played"};
    };
}

struct Case {
    const char* script;
    int scene;
    int level;
};

void expectPlays(const Case& c) {
    ScriptRegistration words;
    words.condition("scale", scaleCheck).condition("held", heldCheck).condition("played",
                                                                                 playedCheck);
    LaunchOptions o;
    o.assetsDir = kAssets;
    o.script = kScripts + c.script;
    o.scene = c.scene;
    o.level = c.level;
    o.frames = 3000;
    const test::HeadlessPlay r = test::playHeadless(o, "level-pointer");
    EXPECT_EQ(r.code, 0) << c.script << "\n" << r.err << r.out;
}

// A tap on "TAP TO START" after the opening has begun (as every player taps) gives no control
// while the opening plays: a drag at 6 s moves nothing and the limb markers stay hidden until
// the hand-over shows them.
TEST(LevelPointerTest, TheTapToStartGivesNoControlDuringTheOpening) {
    expectPlays({"tap-late-in-the-opening.txt", 2, 1});
}

// At the hand-over every limb is taken where it shows, the right hand and right foot too, whose
// handles lie behind the left ones along the press's ray.
TEST(LevelPointerTest, EachLimbIsTakenWhereItShows) {
    expectPlays({"take-each-limb.txt", 2, 1});
}

// The teddy takes the hand and throws itself at the camera while the finger stays down: the
// drop is shown (open hand, markers), heard and felt at once, and the sleeper does not slide
// back past the teddy.
TEST(LevelPointerTest, AGripTheTeddyDropsIsShownAndKeepsTheProgress) {
    expectPlays({"teddy-drops-the-grip.txt", 2, 1});
}

}  // namespace
}  // namespace snoozle
