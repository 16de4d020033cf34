// Interactions reached through the real touch control: scenes 1 and 2 of the interaction
// fixture build, driven by the scripts in tests/interaction/scripts. The test's
// `interaction PROP FIELD VALUE` command checks run-time state of one prop's interaction.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/HeadlessPlay.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRun.hpp"
#include "character/PlayerController.hpp"
#include "character/SnoozleCharacter.hpp"
#include "interaction/SnoozleInteraction.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle {
namespace {

const std::string kBuild = std::string(SNOOZLE_TEST_DIR) + "/interaction/build";
const std::string kScripts = std::string(SNOOZLE_TEST_DIR) + "/interaction/scripts/";

using Read = std::function<double(const SnoozleInteraction&)>;

// The table is built on the first call and never changed, so iterators into it stay valid. Readers
// turn every field into a double, which makes a bool compare as 1 or 0. They follow references
// without testing them, so a script may ask for hint only on a prop whose onBoardingObject is set.
const std::map<std::string, Read>& fields() {
    static const std::map<std::string, Read> table = {
        {"releaseGrab", [](const SnoozleInteraction& s) { return double(s.releaseGrab); }},
        {"isInteract",
         [](const SnoozleInteraction& s) { return double(s.snoozleCharacter->isInteract); }},
        {"interactionCount",
         [](const SnoozleInteraction& s) { return double(s.interactionCount); }},
        {"multiplier",
         [](const SnoozleInteraction& s) { return double(s.distanceMeasureMultiplier); }},
        {"canGrabThrowObject",
         [](const SnoozleInteraction& s) { return double(s.canGrabThrowObject); }},
        {"distance", [](const SnoozleInteraction& s) { return double(s.distance); }},
        {"held",
         [](const SnoozleInteraction& s) { return double(s.playerController->_hasDetected); }},
        {"hint",
         [](const SnoozleInteraction& s) { return double(s.onBoardingObject->activeSelf()); }},
    };
    return table;
}

// `interaction PROP FIELD VALUE`: numbers and true/false, to 1e-3.
ScriptAction interactionCheck(const ScriptArgs& a) {
    // The argument count and the field name are checked when the action is built; the prop is
    // looked up only when it runs.
    if (a.size() != 3) throw ScriptError("usage: interaction PROP FIELD VALUE");
    auto it = fields().find(a[1].text);
    if (it == fields().end()) throw ScriptError("no interaction field " + a[1].text);
    const std::string prop = a[0].text, field = a[1].text, word = a[2].text;
    // For example, `interaction Lamp releaseGrab true` wants 1, and a word other than true or
    // false goes through std::stod.
    const double want = word == "true" ? 1 : word == "false" ? 0 : std::stod(word);
    // The reader and the words are copied into the lambda, because the argument list is only
    // borrowed and may be gone by the time the action runs.
    const Read read = it->second;
    return [prop, field, word, want, read](ScriptRun& run) {
        GameObject* go = run.engine().scene().findObject(prop);
        auto* si = go ? go->getComponent<SnoozleInteraction>() : nullptr;
        if (!si) throw ScriptError("no interaction on " + prop);
        const double seen = read(*si);
        // The tolerance absorbs float rounding, while a wrong bool is off by a whole 1. The
        // message repeats the expected word as the script wrote it, and WrongExpectationFails
        // searches for that text.
        if (std::abs(seen - want) > 1e-3)
            throw ScriptError("expected " + prop + " " + field + " = " + word + ", saw " +
                              std::to_string(seen));
    };
}

struct ScriptResult {
    int code;
    std::string err;
};

// The command is registered before the run starts, since the script being played uses it. Only the
// exit code and the error text are passed on to the tests.
ScriptResult play(int scene, const std::string& script) {
    ScriptCommands::add("interaction", interactionCheck);
    LaunchOptions o;
    o.assetsDir = kBuild;
    o.script = kScripts + script;
    o.scene = scene;
    o.frames = 1200;
    const test::HeadlessPlay r = test::playHeadless(o, "interaction");
    return {r.code, r.err};
}

// The values are scene indices handed straight to play; index 0 of the same build is the scene
// InteractionWorld loads.
enum Fixture { kHold = 1, kReach = 2 };

TEST(InteractionScriptTest, TouchDrivenInteractions) {
    const struct {
        Fixture scene;
        const char* script;
    } kCases[] = {
        {kHold, "light-hold-and-let-go.txt"},
        {kReach, "pick-up-reach-with-left-hand.txt"},
    };
    for (const auto& c : kCases) {
        // The check does not abort the loop, so the second script still runs when the first one
        // fails.
        const ScriptResult r = play(c.scene, c.script);
        EXPECT_EQ(r.code, 0) << c.script << "\n" << r.err;
    }
}

// A failing check fails the run: the scripts above can catch a fault.
TEST(InteractionScriptTest, WrongExpectationFails) {
    const ScriptResult r = play(kHold, "wrong-expectation.txt");
    EXPECT_NE(r.code, 0);
    // A nonzero code alone could come from some other failure, such as a script that did not load;
    // the text ties it to the interaction check.
    EXPECT_NE(r.err.find("Lamp releaseGrab = true"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace snoozle
