// Level 2 played by pointer: the finger drags the sleeper's left hand ahead until the door ends
// the first stage, which stops the character and lets go of its limbs. The gate at the level's
// end reaches for that hand from afar (the left hand reaches props from twice as far) and holds
// it, and the full-body IK then pulls the hips towards the gate. Whether it reaches before or
// after the door, the body must come back to the character's root and stay there: the camera
// follows the root, and a body away from it can neither be seen nor grabbed again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/HeadlessPlay.hpp"
#include "app/SnoozleProcess.hpp"
#include "app/automation/ObjectPath.hpp"
#include "app/automation/ScriptConditions.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRegistration.hpp"
#include "app/automation/ScriptRun.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/rig/InteractionSystem.hpp"

namespace snoozle {
namespace {

const std::string kAssets = std::string(SNOOZLE_TEST_DIR) + "/../assets";
const char* kHips = "SnoozleCharacter/Model/Rig/Hips";

Transform& objectAt(Scene& s, const std::string& path) {
    std::string why;
    GameObject* go = ObjectPath::find(s, path, why);
    if (!go) throw ScriptError("no object " + path + ": " + why);
    return go->transform();
}

// `press-on PATH`: the finger goes down where the object shows on the screen.
ScriptAction pressOn(const ScriptArgs& a) {
    if (a.size() != 1) throw ScriptError("usage: press-on PATH");
    const std::string path = a[0].text;
    return [path](ScriptRun& run) {
        Scene& s = run.engine().scene();
        const Camera* camera = Camera::main();
        if (!camera) throw ScriptError("press-on: no camera");
        const Vec3 at = camera->worldToScreenPoint(objectAt(s, path).position());
        run.pointerDown(Vec2(at) / InputSystem::current().pointer().screenSize());
        run.frame();
    };
}

// `body-with-root TOLERANCE`: the hips are within TOLERANCE of the character's root along the
// path (world x).
ScriptCheck bodyWithRoot(const ScriptArgs& a) {
    if (a.size() != 1) throw ScriptError("usage: body-with-root TOLERANCE");
    const std::string word = a[0].text;
    char* end = nullptr;
    const float tolerance = std::strtof(word.c_str(), &end);
    if (end == word.c_str() || *end) throw ScriptError("expected a number, got " + word);
    return [tolerance, word](ScriptRun& run) {
        Scene& s = run.engine().scene();
        const float hips = objectAt(s, kHips).position().x;
        const float root = objectAt(s, "SnoozleCharacter").position().x;
        std::ostringstream saw;
        saw << "hips x " << hips << ", root x " << root;
        return ScriptCheckResult{std::abs(hips - root) <= tolerance,
                                 "hips within " + word + " of the root", saw.str()};
    };
}

// `hand-reaching true|false`: a prop's interaction holds the left hand's effector.
ScriptCheck handReaching(const ScriptArgs& a) {
    if (a.size() != 1 || (a[0].text != "true" && a[0].text != "false"))
        throw ScriptError("usage: hand-reaching true|false");
    const bool want = a[0].text == "true";
    return [want](ScriptRun& run) {
        auto* limbs = run.engine().scene().findFirst<InteractionSystem>();
        if (!limbs) throw ScriptError("hand-reaching: the scene has no interaction system");
        const bool seen = limbs->inInteraction(EffectorId::LeftHand);
        return ScriptCheckResult{seen == want,
                                 std::string("hand reaching ") + (want ? "true" : "false"),
                                 seen ? "true" : "false"};
    };
}

int play(const std::string& script, std::string& err) {
    ScriptRegistration words;
    words.command("press-on", pressOn)
        .condition("body-with-root", bodyWithRoot)
        .condition("hand-reaching", handReaching);
    const auto dir = test::freshFolder("stage-end");
    const auto file = dir / "stage-end.txt";
    std::ofstream(file) << script;
    LaunchOptions o;
    o.assetsDir = kAssets;
    o.script = file.string();
    o.scene = 3;
    o.frames = 4000;
    const test::HeadlessPlay r = test::playHeadless(o, "stage-end-data");
    err = r.err + r.out;
    return r.code;
}

// The finger's height decides when the gate takes the hand: held level with the character the
// gate reaches for it on the way, held low it reaches for the free hand once the door has
// stopped the character.
TEST(StageEndReleaseTest, BodyStaysWithItsRootAfterTheDoor) {
    const std::string hand =
        "SnoozleCharacter/Model/Rig/Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm/"
        "LeftHand/LeftHandTarget/Collider";
    for (const char* fingerY : {"0.60", "0.30"}) {
        const std::string script = R"(
frames 2
until field CharacterSpeechCanvas/SpeechPanel/Line Text.text "Zzz... is it Saturday?" timeout 3
wait 14
call GameCanvas UIManager.TapToStart
# The lamp takes the free hand until the finger lifts; a tap knocks it over, then the hand is
# taken again and dragged ahead until the door.
press-on )" + hand + R"(
move 0.10 0.60 over 0.5
wait 2
up
frames 1
press-on Lamp/Stand/LampBody/Bulb
up
wait 1.5
press-on )" + hand + R"(
move 0.10 )" + fingerY + R"( over 0.3
until event OnSubNextLevel timeout 20
up
wait 0.5
expect body-with-root 0.3
wait 1
expect body-with-root 0.3
expect hand-reaching false
)";
        std::string err;
        EXPECT_EQ(play(script, err), 0) << "finger at height " << fingerY << "\n" << err;
    }
}

}  // namespace
}  // namespace snoozle
