/*
 * Drives the limb drag with pointer input and checks what it does to the IK effectors. In the
 * fixture tests, push() queues one event and runs a frame, in which the drag turns the pointer
 * into an effector target and weight and the IK moves the limb. The last test sends the same kind
 * of drag through the automation script runner, against the rig demo instead of the bare biped.
 * Expected positions come from projecting bones through the main camera, so a scene with a tagged
 * camera has to be loaded first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/automation/ScriptLoader.hpp"
#include "app/automation/ScriptProgram.hpp"
#include "app/automation/ScriptRun.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputQueue.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/rig/BipedFixture.hpp"
#include "platform/rig/DebugLimbDrag.hpp"
#include "platform/scene/FileSceneSource.hpp"

namespace snoozle::test {
namespace {

const std::filesystem::path kDemo =
    std::filesystem::path(SNOOZLE_TEST_DIR).parent_path() / "assets" / "rig-demo.json";

// A biped 4 m in front of a camera, and the drag; input comes from a queue the test fills.
class DebugLimbDragTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.loadScene([this](Scene& s) {
            GameObject& cam = s.createObject("Camera");
            // Camera::main() is how the tests reach this camera, hence the tag.
            cam.setTag(Camera::kMainTag);
            cam.transform().setPosition({0, 1, -4});
            cam.addComponent<Camera>();
            ik = &buildBiped(s).addComponent<FullBodyIK>();
            // With no body pull the pelvis stays put, so what moves is the dragged limb alone.
            ik->bodyPull = 0;
            drag = &s.createObject("Drag").addComponent<DebugLimbDrag>();
            // The release test counts frames from this value: 0.5 s is 25 frames of 0.02 s.
            drag->releaseTime = 0.5f;
        });
        InputSystem::current().addSource(input);
        engine.frame(kDt);
    }
    // Takes out the queue that SetUp() added, so that it does not stay registered after the test.
    void TearDown() override { InputSystem::current().removeSource(input); }
    // Pixel position of a bone as it is now, depth dropped. After a push() the bone may have
    // moved, and so has the result.
    Vec2 screenOf(const char* bone) {
        return Vec2(Camera::main()->worldToScreenPoint(ik->bone(bone)->position()));
    }
    // One frame per event, so a press and the move after it are not handled in the same frame.
    void push(InputEvent e) {
        input->push(std::move(e));
        engine.frame(kDt);
    }
    static constexpr double kDt = 1.0 / 50;
    Engine engine;
    std::shared_ptr<InputQueue> input = std::make_shared<InputQueue>();
    FullBodyIK* ik = nullptr;
    DebugLimbDrag* drag = nullptr;
};

TEST_F(DebugLimbDragTest, PressNearAHandDragsItUnderThePointerAtItsDepth) {
    // Taken before the press, while the hand is still at rest: the drag has to keep this depth.
    const float depth = Camera::main()->worldToScreenPoint(ik->bone("RightHand")->position()).z;
    // About 7 pixels off the bone, to show that a press close by is enough.
    push(InputEvent::down(screenOf("RightHand") + Vec2(6, -4)));
    ASSERT_TRUE(drag->held());
    EXPECT_EQ(drag->held().id, EffectorId::RightHand);
    const Vec2 to = screenOf("RightHand") + Vec2(-40, 60);
    push(InputEvent::move(to));
    // The goal is right under the pointer: the small offset of the press is not carried along.
    const Vec3 goal = Camera::main()->screenToWorldPoint(Vec3(to.x, to.y, depth));
    const Effector& e = ik->effector(EffectorId::RightHand);
    ASSERT_TRUE(e.target);
    EXPECT_TRUE(math::approx(e.target->position(), goal, 1e-3f));
    EXPECT_EQ(e.positionWeight, 1);
    EXPECT_LT(glm::distance(ik->bone("RightHand")->position(), goal), 0.02f);
}

TEST_F(DebugLimbDragTest, PressAwayFromEveryLimbGrabsNothing) {
    push(InputEvent::down(Vec2(10, 950)));
    EXPECT_FALSE(drag->held());
    for (EffectorId id :
         {EffectorId::LeftHand, EffectorId::RightHand, EffectorId::LeftFoot, EffectorId::RightFoot})
        EXPECT_FALSE(ik->effector(id).target);
}

TEST_F(DebugLimbDragTest, ReleaseEasesTheWeightBackThenHandsTheEffectorBack) {
    push(InputEvent::down(screenOf("LeftFoot")));
    ASSERT_TRUE(drag->held());
    push(InputEvent::up());
    EXPECT_FALSE(drag->held());
    const Effector& e = ik->effector(EffectorId::LeftFoot);
    // 0.5 s of easing at 50 frames a second: 0.04 a frame, from the frame after the release.
    for (int frame = 1; frame <= 12; ++frame)
        engine.frame(kDt);
    // Twelve steps of 0.04 leave 1 - 0.48 = 0.52. The target is still set at this point, so the
    // limb eases back from where it was dropped.
    EXPECT_NEAR(e.positionWeight, 1 - 12 * 0.04f, 1e-4f);
    EXPECT_TRUE(e.target);
    // Fourteen more frames make 26, one beyond the 25 needed, so rounding cannot leave a last
    // sliver of weight.
    for (int frame = 0; frame < 14; ++frame)
        engine.frame(kDt);
    EXPECT_EQ(e.positionWeight, 0);
    EXPECT_FALSE(e.target);
    EXPECT_EQ(drag->easingCount(), 0);
}

// The demo through the automation runner: a scripted drag lifts the standing character's
// right hand, and letting go gives the hand back to its animation.
TEST(DebugLimbDragScriptTest, ScriptedDragMovesAHandInTheRigDemo) {
    Engine engine;
    engine.setSceneSource(std::make_unique<FileSceneSource>(kDemo));
    engine.loadScene(0);
    std::ostringstream out;
    ScriptRun run(engine, 1.0 / 60, out);
    // Loads the scene and poses the character before the hand is measured.
    run.frame();
    ASSERT_EQ(engine.lastLoadError(), "");
    FullBodyIK* ik = engine.scene()
                         .findObject("Standing")
                         ->transform()
                         .child(0)
                         .child(0)
                         .gameObject()
                         .getComponent<FullBodyIK>();
    ASSERT_TRUE(ik);
    const Camera& camera = *Camera::main();
    const Vec3 hand = ik->bone("RightHand")->position();
    const Vec3 screen = camera.worldToScreenPoint(hand);
    // Script coordinates are fractions of the screen, so pixels are divided by the camera's pixel
    // size.
    const Vec2 from = Vec2(screen) / camera.pixelSize();
    // About 0.49 m from the hand, but a pointer carries no depth, so the 0.2 towards the camera is
    // not followed exactly. That is why the check below asks for a movement of just over 0.25.
    const Vec3 goalWorld = hand + Vec3(0, 0.45f, -0.2f);
    const Vec2 to = Vec2(camera.worldToScreenPoint(goalWorld)) / camera.pixelSize();
    std::ostringstream script;
    script << "down " << from.x << " " << from.y << "\n"
           << "move " << to.x << " " << to.y << " over 0.5\n"
           << "wait 0.5\n";
    // Runs to the end of the script, including the half second for the hand to settle.
    ScriptProgram::prepare(ScriptLoader::loadText(script.str(), "drag.txt", ".")).run(run);
    const Effector& e = ik->effector(EffectorId::RightHand);
    ASSERT_TRUE(e.target) << "the press did not grab the hand";
    EXPECT_GT(glm::distance(ik->bone("RightHand")->position(), hand), 0.25f);
    EXPECT_LT(glm::distance(ik->bone("RightHand")->position(), e.target->position()), 0.1f);
    // The effector must be handed back within the second waited here.
    ScriptProgram::prepare(ScriptLoader::loadText("up\nwait 1\n", "release.txt", ".")).run(run);
    EXPECT_FALSE(e.target);
    EXPECT_EQ(e.positionWeight, 0);
}

}  // namespace
}  // namespace snoozle::test
