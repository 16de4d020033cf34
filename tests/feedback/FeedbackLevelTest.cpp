// Level 1 played headless for what the player sees, hears and feels besides the play: the grab
// and the let-go are heard (and not with sound off), the props show their outlines, the speech
// marker on the path makes the sleeper say its line with its mood, and neither kind of path
// marker acts while the opening cinematic plays.
//
// Script words added here: `heard CLIP yes|no` (the clip was played since the run began, or
// not); `outline PATH on|off` (the object's outline is drawn or switched off); `mouth PATH I
// above W` (blend shape I of the object's skinned mesh weighs more than W); `times EVENT N` (the
// event was posted N times); `animobject [not] NAME|none` (the sleeper's animation object);
// `marker speech|trigger NAME X` places a new marker of that kind on the path at x (a speech
// marker saying "Hello early" with a smile).
#include <gtest/gtest.h>

#include <vector>

#include "app/HeadlessPlay.hpp"
#include "app/automation/ObjectPath.hpp"
#include "app/automation/ScriptConditions.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRegistration.hpp"
#include "app/automation/ScriptRun.hpp"
#include "character/SnoozleCharacter.hpp"
#include "feedback/AnimationTriggerObjectBehaviour.hpp"
#include "feedback/SpeechTargets.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Outline.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle {
namespace {

const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";
const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/feedback/scripts/";

float number(const std::string& word) {
    try {
        return std::stof(word);
    } catch (const std::exception&) {
        throw ScriptError("expected a number, got " + word);
    }
}

bool yes(const std::string& word, const char* usage) {
    if (word != "yes" && word != "no" && word != "on" && word != "off") throw ScriptError(usage);
    return word == "yes" || word == "on";
}

GameObject& object(ScriptRun& run, const std::string& path) {
    std::string why;
    GameObject* go = ObjectPath::find(run.engine().scene(), path, why);
    if (!go) throw ScriptError("no object " + path + ": " + why);
    return *go;
}

SnoozleCharacter& character(ScriptRun& run) {
    auto* ch = run.engine().scene().findFirst<SnoozleCharacter>();
    if (!ch) throw ScriptError("the scene has no sleeper");
    return *ch;
}

ScriptCheck heardCheck(const ScriptArgs& a) {
    if (a.size() != 2) throw ScriptError("usage: heard CLIP yes|no");
    const std::string clip = a[0].text;
    const bool want = yes(a[1].text, "usage: heard CLIP yes|no");
    return [=](ScriptRun&) {
        bool heard = false;
        for (const AudioPlay& p : AudioSystem::current().plays())
            heard = heard || p.clip.ends_with(clip);
        return ScriptCheckResult{heard == want, (want ? "heard " : "silent ") + clip,
                                 heard ? "heard" : "not heard"};
    };
}

ScriptCheck outlineCheck(const ScriptArgs& a) {
    if (a.size() != 2) throw ScriptError("usage: outline PATH on|off");
    const std::string path = a[0].text;
    const bool want = yes(a[1].text, "usage: outline PATH on|off");
    return [=](ScriptRun& run) {
        auto* o = object(run, path).getComponent<Outline>();
        const bool on = o && o->enabled() && o->width > 0;
        return ScriptCheckResult{on == want, want ? "outlined" : "no outline",
                                 on ? "outlined" : "none"};
    };
}

ScriptCheck mouthCheck(const ScriptArgs& a) {
    if (a.size() != 4 || a[2].text != "above") throw ScriptError("usage: mouth PATH I above W");
    const std::string path = a[0].text;
    const int shape = int(number(a[1].text));
    const float above = number(a[3].text);
    return [=](ScriptRun& run) {
        auto* face = object(run, path).getComponent<SkinnedMeshRenderer>();
        if (!face) throw ScriptError(path + " has no skinned mesh");
        const float w = face->blendShapeWeight(shape);
        return ScriptCheckResult{w > above, "shape above " + a[3].text, std::to_string(w)};
    };
}

ScriptCheck timesCheck(const ScriptArgs& a) {
    if (a.size() != 2) throw ScriptError("usage: times EVENT N");
    const std::string event = a[0].text;
    const uint64_t want = uint64_t(number(a[1].text));
    return [=](ScriptRun&) {
        const uint64_t seen = EventTrace::count(event);
        return ScriptCheckResult{seen == want, std::to_string(want), std::to_string(seen)};
    };
}

ScriptCheck animObjectCheck(const ScriptArgs& a) {
    const bool negated = a.size() == 2 && a[0].text == "not";
    if (a.size() != 1 && !negated) throw ScriptError("usage: animobject [not] NAME|none");
    const std::string want = a.back().text;
    return [=](ScriptRun& run) {
        const Ref<GameObject>& o = character(run)._animObject;
        const std::string seen = o ? o->name() : "none";
        return ScriptCheckResult{(seen == want) != negated, (negated ? "not " : "") + want, seen};
    };
}

ScriptAction marker(const ScriptArgs& a) {
    if (a.size() != 3 || (a[0].text != "speech" && a[0].text != "trigger"))
        throw ScriptError("usage: marker speech|trigger NAME X");
    const bool speech = a[0].text == "speech";
    const std::string name = a[1].text;
    const float x = number(a[2].text);
    return [=](ScriptRun& run) {
        GameObject& m = run.engine().scene().createObject(name);
        m.transform().setPosition(Vec3(x, 0, 0));
        if (!speech) {
            m.addComponent<AnimationTriggerObjectBehaviour>();
            return;
        }
        auto& s = m.addComponent<SpeechTargets>();
        s.speechText = "Hello early";
        s.waitDuration = 1;
    };
}

void expectPlays(const char* script, const std::vector<test::AbChoice>& groups = {}) {
    ScriptRegistration words;
    words.condition("heard", heardCheck)
        .condition("outline", outlineCheck)
        .condition("mouth", mouthCheck)
        .condition("times", timesCheck)
        .condition("animobject", animObjectCheck)
        .command("marker", marker);
    LaunchOptions o;
    o.assetsDir = kAssets;
    o.script = kScripts + script;
    o.scene = 2;
    o.level = 1;
    o.frames = 3000;
    EventTrace::clear();
    const test::HeadlessPlay r = test::playHeadless(o, "feedback-level", groups);
    EXPECT_EQ(r.code, 0) << script << "\n" << r.err << r.out;
}

// The lamp, the table and the wardrobe show their outlines; the teddy, a prop a tap flings,
// shows none in the default groups (iteration Four's group 0 grabs objects first) and shows
// its outline in a group that does not (group 1); the left hand is heard taken and let go;
// past the lamp the marker makes the sleeper plead its line, the bubble shows it and the face
// makes the pleading mouth.
TEST(FeedbackLevelTest, TheGrabIsHeardThePropsAreOutlinedAndTheMarkerMakesTheSleeperSpeak) {
    expectPlays("level1-heard-outlined-spoken.txt");
    expectPlays("level1-outlined-without-grab-objects-first.txt", {{AbIteration::Four, 1}});
}

// With sound switched off nothing of the grab or the let-go is heard.
TEST(FeedbackLevelTest, WithSoundOffTheGrabIsNotHeard) {
    expectPlays("level1-sound-off.txt");
}

// Markers put in the sleeper's way while the opening plays do nothing until it hands over.
TEST(FeedbackLevelTest, NeitherMarkerActsWhileTheOpeningPlays) {
    expectPlays("level1-markers-wait-for-the-opening.txt");
}

}  // namespace
}  // namespace snoozle
