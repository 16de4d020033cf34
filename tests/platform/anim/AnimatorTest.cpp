/*
 * Plays small JSON-built animation clips through an Animator in a real Engine and checks the pose,
 * state and parameters that come out. The fixture loads a Body with the Animator and a child Arm,
 * hands over a controller parsed from the constants below, and then steps time by hand. Clips,
 * controller and expected numbers belong together: changing a key, length or default shifts the
 * values worked out in the tests. A last test, without an engine, feeds damaged controller files
 * to the loader and checks the messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationAssets.hpp"
#include "platform/anim/AnimationError.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

namespace snoozle {
namespace {

using json = nlohmann::json;

// The yaw climbs to 90 degrees at 2 s and falls back to 0 at 4 s, so 1 s and 3 s both give 45. The
// event at 1 s falls exactly on a frame when stepping by 0.25 s.
const json kSpin = json::parse(R"({"name": "Spin", "length": 4, "loop": true,
    "curves": [{"path": "Arm", "property": "rotation",
                "keys": [[0, [0, 0, 0]], [2, [0, 90, 0]], [4, [0, 0, 0]]]}],
    "events": [{"time": 1, "name": "Step"}]})");
// One second long by its last key, so x is ten times the clip time, which makes every expected x
// below easy to read off.
const json kSlide = json::parse(R"({"name": "Slide", "loop": false,
    "curves": [{"path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}]})");
// Constant height 4: whatever y the arm ends up with shows the layer's weight directly, at any
// clip time.
const json kLift = json::parse(R"({"name": "Lift", "loop": true,
    "curves": [{"path": "Arm", "property": "position", "keys": [[0, [0, 4, 0]], [1, [0, 4, 0]]]}]})");

// The order of play rests on three details: Go and Flag can leave any state, Walk leaves by exit
// time alone without a condition, and Idle's speed is scaled by Mult, whose default of 1 is what a
// restart must bring back.
const json kController = json::parse(R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Blend", "type": "float"},
                 {"name": "Mult", "type": "float", "default": 1}, {"name": "Flag", "type": "bool"}],
  "layers": [{"name": "Base", "entry": "Idle",
              "states": [{"name": "Idle", "clip": "Spin", "speedParameter": "Mult"},
                         {"name": "Walk", "clip": "Slide"},
                         {"name": "Pose", "clip": "Slide", "timeParameter": "Blend", "timeOffset": 2}],
              "transitions": [{"from": "Any", "to": "Walk", "conditions": [{"parameter": "Go"}],
                               "duration": 0.5},
                              {"from": "Walk", "to": "Idle", "exitTime": 1, "duration": 0},
                              {"from": "Any", "to": "Pose", "duration": 0,
                               "conditions": [{"parameter": "Flag"}]}]}]})");

// Works on a copy of kController, so an extra layer added for one test does not leak into the
// next. The loader lambda maps clip names to the constants, and a name other than Spin or Slide
// yields Lift.
std::shared_ptr<const AnimatorController> makeController(json layersExtra = nullptr) {
    json j = kController;
    if (!layersExtra.is_null()) j["layers"].push_back(layersExtra);
    auto load = [](const std::string& name, const std::string& where) {
        const json& clip = name == "Spin" ? kSpin : name == "Slide" ? kSlide : kLift;
        return std::make_shared<const AnimationClip>(AnimationClip::fromJson(clip, where));
    };
    return std::make_shared<const AnimatorController>(
        AnimatorController::fromJson(j, "test:", load));
}

// Counts the animation events it receives.
class StepListener : public Component {
    SNOOZLE_COMPONENT(StepListener, Component)
  public:
    int steps = 0;
    void step() { ++steps; }
    // Registers the method under the name that Spin's event carries; with a different string here
    // the event would not find it.
    static void describe(TypeBuilder<StepListener>& b) { b.method("Step", &StepListener::step); }
};

class AnimatorTest : public ::testing::Test {
  protected:
    // The time scale is static and outlives a test, so it is reset first. Arm has to be a child of
    // Body because the curves address it by the path "Arm" from the object holding the Animator.
    void SetUp() override {
        Time::setTimeScale(1);
        engine.loadScene([](Scene& s) {
            GameObject& body = s.createObject("Body");
            body.addComponent<Animator>();
            body.addComponent<StepListener>();
            s.createObject("Arm", &body.transform());
        });
        // A frame of zero length runs the loaded scene once without moving any clip, so the tests
        // start counting from 0 s.
        engine.frame(0.0);
        animator = engine.scene().findFirst<Animator>();
        animator->setController(makeController());
        // A plain pointer into the current scene; it must not be used after another scene is
        // loaded.
        arm = &engine.scene().findObject("Arm")->transform();
    }
    // The default step of 0.25 s is exact in binary, so four frames add up to exactly 1 s and
    // events or exit times on whole seconds are not missed by rounding.
    void frames(int n, double dt = 0.25) { engine.runFrames(n, dt); }
    float armYaw() { return math::eulerAngles(arm->localRotation()).y; }
    Engine engine;
    Ref<Animator> animator;
    Transform* arm = nullptr;
};

// Sixteen more frames are 4 s, one whole loop, which brings the yaw back to 45 and crosses the
// event at 5 s, for one further step.
TEST_F(AnimatorTest, StatesPlayTheirClipsAndFireEventsWhenCrossed) {
    frames(4);  // 1 s into Spin: half way to 90 degrees
    EXPECT_NEAR(armYaw(), 45, 1e-2f);
    EXPECT_EQ(engine.scene().findFirst<StepListener>()->steps, 1);
    frames(16);  // one more full loop
    EXPECT_NEAR(armYaw(), 45, 1e-2f);
    EXPECT_EQ(engine.scene().findFirst<StepListener>()->steps, 2);
}

// At speed 0 conditions are still evaluated but neither fade nor clip advances. Once the speed is
// 1, two frames finish the 0.5 s fade with Walk at 0.5 s, hence x = 5; two more bring Walk to 1 s,
// its exit time. The unknown names set at the start must pass without an error.
TEST_F(AnimatorTest, TriggersLatchAtSpeedZeroAndAreUsedUpByTheTransition) {
    animator->speed = 0;
    animator->setTrigger("NoSuchTrigger");
    animator->setFloat("NoSuchFloat", 3);
    animator->setTrigger("Go");
    frames(3);
    EXPECT_EQ(animator->currentState(), "Walk") << "a latched trigger fires even when frozen";
    EXPECT_FALSE(animator->getBool("Go"));
    EXPECT_TRUE(animator->inTransition()) << "the cross-fade itself is frozen";
    animator->speed = 1;
    frames(2);
    EXPECT_FALSE(animator->inTransition());
    EXPECT_NEAR(arm->localPosition().x, 5, 1e-3f);
    frames(2);  // Walk reaches its exit time and goes back to Idle at once
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, CrossFadeMixesTheTwoPoses) {
    // Spin has no position curve, so the arm's own position supplies the Idle side of the mix: 0.5
    // * 0 + 0.5 * 2.5 = 1.25.
    arm->setLocalPosition({0, 0, 0});
    animator->setTrigger("Go");
    frames(1);  // transition taken at the end of this update
    frames(1);  // 0.25 s into a 0.5 s fade, Walk at 0.25 s: x = 2.5 at half weight
    EXPECT_NEAR(arm->localPosition().x, 1.25f, 1e-3f);
}

// The yaw alone can't tell 1 s from 3 s, since Spin is symmetric. The normalised time settles it:
// -1 s over a length of 4 s is -0.25, reported without wrapping.
TEST_F(AnimatorTest, NegativeSpeedParameterPlaysBackwards) {
    animator->setFloat("Mult", -1);
    frames(4);  // -1 s wraps to 3 s: 45 degrees on the way back down
    EXPECT_NEAR(armYaw(), 45, 1e-2f);
    EXPECT_NEAR(animator->normalizedTime(), -0.25f, 1e-4f);
}

TEST_F(AnimatorTest, TimeParameterPosesANormalisedTimeWithItsOffset) {
    animator->setBool("Flag", true);
    struct Case {
        float blend, x;
    };
    // The offset of 2 is subtracted and the rest is held within 0 to 1: 2.3 gives 0.3 and x = 3,
    // 1.5 gives -0.5 and stays at 0, 3.5 gives 1.5 and stays at 10.
    for (Case c : {Case{2.3f, 3}, Case{2.9f, 9}, Case{1.5f, 0}, Case{3.5f, 10}}) {
        animator->setFloat("Blend", c.blend);
        frames(1);
        EXPECT_EQ(animator->currentState(), "Pose");
        EXPECT_NEAR(arm->localPosition().x, c.x, 1e-3f) << "Blend " << c.blend;
    }
}

TEST_F(AnimatorTest, InactiveAnimatorIgnoresWritesAndRestartsWhenActivated) {
    animator->setFloat("Mult", 2);
    animator->setTrigger("Go");
    frames(1);
    ASSERT_EQ(animator->currentState(), "Walk");
    GameObject& body = animator->gameObject();
    body.setActive(false);
    animator->setBool("Flag", true);
    animator->setTrigger("Go");
    body.setActive(true);
    // Read without a frame in between, so the restart has to happen inside setActive itself.
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(animator->getFloat("Mult"), 1) << "defaults are back";
    EXPECT_FALSE(animator->getBool("Flag")) << "the write while inactive was dropped";
}

// The first part blends y = 4 at weight 0.5 over a base of 0, giving 2. The override is set before
// the controller is replaced and has to survive that; the new layer starts at 0 s, so one frame of
// Slide gives x = 2.5.
TEST_F(AnimatorTest, UpperLayerOverridesByItsWeightAndOverrideClipsReplaceByName) {
    animator->setController(makeController(json::parse(R"({"name": "Top", "weight": 0.5,
        "states": [{"name": "Up", "clip": "Lift"}]})")));
    frames(1);
    EXPECT_NEAR(arm->localPosition().y, 2, 1e-4f);
    animator->setOverride(
        "Lift", std::make_shared<const AnimationClip>(AnimationClip::fromJson(kSlide, "override")));
    animator->setController(makeController(json::parse(R"({"name": "Top", "weight": 1,
        "states": [{"name": "Up", "clip": "Lift"}]})")));
    frames(1);
    EXPECT_NEAR(arm->localPosition().x, 2.5f, 1e-4f) << "Slide played in Lift's place";
}

TEST(AnimationAssetsTest, BrokenFilesNameTheFileAndThePlace) {
    const auto dir = std::filesystem::temp_directory_path() / "snoozle-anim-test";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text breaks one thing, and the expected part is matched anywhere in the message. The
    // cut-off text has 12 characters, so the parser gives up at column 13, one past the end.
    const Case cases[] = {
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"to": "B", "exitTime": 1}]}]})",
         "/layers/0/transitions/0/to: no state \"B\""},
        {R"({"layers": [{"states": [{"name": "A"}]}], "parameters": [{"name": "p", "type": "text"}]})",
         "/parameters/0/type"},
        {R"({"layers": [)", "malformed JSON at line 1, column 13"},
        {R"({"layers": [{"states": [{"name": "A", "speed": "fast"}]}]})", "wrong type"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const auto file = dir / ("broken" + std::to_string(n++) + ".json");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the loader opens it.
        std::ofstream(file) << c.text;
        try {
            AnimationAssets::controller(file, dir);
            // ADD_FAILURE records the miss and lets the loop go on, so one silent case does not
            // hide the others.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const AnimationError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(file.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace snoozle
