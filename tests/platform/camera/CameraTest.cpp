/*
 * Checks how the main camera is chosen, how it maps between screen and world, and how virtual
 * cameras, blends and shakes move it. Scenes are built in code inside a real Engine, and the tests
 * change a priority, trigger or component, step frames of known length and compare positions.
 * CameraTest covers the bare camera; RigTest adds a brain, which moves the camera during a frame,
 * so a change shows up in its position after the next one. The time scale is shared by all tests
 * and is reset before each.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/camera/CameraShaker.hpp"
#include "platform/camera/StateDrivenCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/InputSystem.hpp"

namespace snoozle {
namespace {

// Compares the distance between the points, so eps limits the error of all three axes together.
// The message prints both points because the distance alone would not say which axis is off.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(glm::distance(a, b), 0, eps)
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

// Takes away the part of v that runs along the ray and measures the rest: from the origin along z,
// the point (3,4,7) leaves (3,4,0), a distance of 5. The direction must have length 1, and points
// behind the origin are measured against the extended line.
float distanceToRay(const math::Ray& ray, const Vec3& p) {
    const Vec3 v = p - ray.origin;
    return glm::length(v - ray.direction * glm::dot(v, ray.direction));
}

class CameraTest : public ::testing::Test {
  protected:
    // One rig test ends with the time scale at 0; without this reset the blends in a test after it
    // would stand still.
    void SetUp() override { Time::setTimeScale(1); }
    // The tag and not the name makes this the main camera, so tests are free to name it as they
    // like.
    Camera& makeCamera(Scene& s, const char* name = "Main") {
        GameObject& go = s.createObject(name);
        go.setTag(Camera::kMainTag);
        return go.addComponent<Camera>();
    }
    // The frame runs before the return, so the lambda may borrow the two arguments, and the main
    // camera can be looked up afterwards.
    Camera& loadCamera(Vec3 pos, Vec3 euler) {
        engine.loadScene([&](Scene& s) {
            Camera& cam = makeCamera(s);
            cam.transform().setPosition(pos);
            cam.transform().setEulerAngles(euler);
        });
        engine.frame(1.0 / 60);
        return *Camera::main();
    }
    Engine engine;
};

struct ScreenCase {
    Vec2 screen;
    Vec3 world;
};

TEST_F(CameraTest, ScreenRaysPassThroughTheWorldPointsTheyCameFrom) {
    Camera& cam = loadCamera({1, 2, -10}, {10, 20, 5});
    const ScreenCase cases[] = {{{540, 960}, {0, 0, 0}},
                                {{540, 960}, {3, -2, 5}},
                                {{800, 1000}, {-4, 6, 20}},
                                {{800, 1000}, {2, 2, -2}}};
    for (const ScreenCase& c : cases) {
        // Has to come before any projection, since the pixel position depends on the screen's size
        // and shape. The cases use a tall and a squarer screen.
        engine.system<InputSystem>()->setScreenSize(c.screen);
        const Vec3 screen = cam.worldToScreenPoint(c.world);
        // The ray needs x and y alone. The next check passes the whole vector, because z carries
        // the depth that makes the way back unique.
        EXPECT_LT(distanceToRay(cam.screenPointToRay(Vec2(screen)), c.world), 1e-4f);
        expectNear(cam.screenToWorldPoint(screen), c.world, 1e-3f);
    }
}

// Depth is measured along the view direction from the camera at z = -5: depth 0 gives the camera's
// own position for any pixel, 6 gives z = 1, and -2 gives z = -7. Doubling the depth at a corner
// pixel doubles the offset from the camera.
TEST_F(CameraTest, ScreenToWorldIsLinearInDepthAndStartsAtTheCamera) {
    Camera& cam = loadCamera({0, 1, -5}, {0, 0, 0});
    const Vec2 centre = cam.pixelSize() * 0.5f;
    expectNear(cam.screenToWorldPoint(Vec3(100, 700, 0)), {0, 1, -5});
    expectNear(cam.screenToWorldPoint(Vec3(centre, 6)), {0, 1, 1});
    expectNear(cam.screenToWorldPoint(Vec3(centre, -2)), {0, 1, -7});  // no clamp behind
    const Vec3 a = cam.screenToWorldPoint(Vec3(0, 0, 2));
    const Vec3 b = cam.screenToWorldPoint(Vec3(0, 0, 4));
    expectNear(b - cam.transform().position(), (a - cam.transform().position()) * 2.0f);
    EXPECT_NEAR(cam.worldToScreenPoint({0, 1, 5}).z, 10, 1e-4f);
}

// The untagged camera is created first, so picking by order alone would fail. The second lookup
// follows the disabling without a frame between them.
TEST_F(CameraTest, MainCameraPrefersTheTagAndSkipsDisabledOnes) {
    engine.loadScene([&](Scene& s) {
        s.createObject("Other").addComponent<Camera>();
        makeCamera(s, "Tagged");
    });
    engine.frame(1.0 / 60);
    EXPECT_EQ(Camera::main()->name(), "Tagged");
    Camera::main()->setEnabled(false);
    EXPECT_EQ(Camera::main()->name(), "Other");
}

// The answer is kept for the frame, so every change that can alter it within the frame must
// reach it at once: a camera enabled, disabled, deactivated, made or destroyed.
TEST_F(CameraTest, MainCameraKeptForTheFrameFollowsEveryCameraChange) {
    engine.loadScene([&](Scene& s) {
        s.createObject("Plain").addComponent<Camera>();
        makeCamera(s, "Tagged");
    });
    engine.frame(1.0 / 60);
    Scene& s = engine.scene();
    Camera& tagged = *Camera::main();
    ASSERT_EQ(tagged.name(), "Tagged");
    tagged.gameObject().setActive(false);
    EXPECT_EQ(Camera::main()->name(), "Plain") << "deactivated";
    tagged.gameObject().setActive(true);
    EXPECT_EQ(Camera::main(), &tagged) << "activated again";
    s.destroy(tagged.gameObject());
    // The object stays alive until the frame ends, so the reference can still be compared here.
    // After the next frame it is dangling and must not be used again.
    EXPECT_EQ(Camera::main(), &tagged) << "a destroy waits for the end of the frame";
    engine.frame(1.0 / 60);
    EXPECT_EQ(Camera::main()->name(), "Plain") << "destroyed";
    Camera& late = makeCamera(s, "Late");
    EXPECT_EQ(Camera::main(), &late) << "made this frame";
    s.findObject("Plain")->getComponent<Camera>()->setEnabled(false);
    late.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "no live camera";
    engine.loadScene([&](Scene& next) { next.createObject("Next").addComponent<Camera>(); });
    engine.frame(1.0 / 60);
    EXPECT_EQ(Camera::main()->name(), "Next") << "a new scene";
}

// A main camera with a brain, two free virtual cameras and a state-driven rig of two.
class RigTest : public CameraTest {
  protected:
    // The base version runs first for the time scale. The brain blends over 1 s and the rig over
    // 0.5 s, so the camera's position part way tells which of the two is blending. Priority 10
    // puts the rig ahead of Low with 5.
    void SetUp() override {
        CameraTest::SetUp();
        engine.loadScene([this](Scene& s) {
            Camera& cam = makeCamera(s);
            cam.gameObject().addComponent<CameraBrain>().defaultBlend = 1.0f;
            cam.gameObject().addComponent<CameraShaker>();
            addVirtual(s, "Low", nullptr, {0, 0, 0}, 5);
            auto& rig = s.createObject("Rig").addComponent<StateDrivenCamera>();
            rig.priority = 10;
            rig.blendTime = 0.5f;
            // Each entry reads as trigger, arrow, state, where the state is the name of a child
            // camera. One is written with spaces around the arrow and one without, and both have
            // to work.
            rig.transitions = {"OnGameCamera_AnimationTrigger -> OnGameCamera",
                               "EndGameCamera_AnimationTrigger->EndCamera"};
            // The first child is the rig's starting state. The two differ by 10 in x and nothing
            // else, so x shows directly how far a blend has come.
            addVirtual(s, "OnGameCamera", &rig.transform(), {0, 5, -10}, 0);
            addVirtual(s, "EndCamera", &rig.transform(), {10, 5, -10}, 0);
        });
        engine.frame(0.1);
        brain = engine.scene().findFirst<CameraBrain>();
        rig = engine.scene().findFirst<StateDrivenCamera>();
    }
    void addVirtual(Scene& s, const char* name, Transform* parent, Vec3 pos, int priority) {
        auto& v = s.createObject(name, parent).addComponent<VirtualCamera>();
        v.transform().setPosition(pos);
        v.priority = priority;
    }
    Vec3 cameraPosition() { return Camera::main()->transform().position(); }
    Ref<CameraBrain> brain;
    Ref<StateDrivenCamera> rig;
};

// A single frame of 0.1 s has run and the camera is already in place, although the default blend
// takes 1 s: with no camera live before, there is nothing to blend from. The live camera is the
// rig itself, not the child it shows.
TEST_F(RigTest, TheHighestPriorityWinsWithACutAtStart) {
    EXPECT_EQ(brain->liveCamera(), rig.get());
    EXPECT_EQ(rig->currentState(), "OnGameCamera");
    expectNear(cameraPosition(), {0, 5, -10});
}

TEST_F(RigTest, TriggersSwitchStatesAndTheRigBlends) {
    EXPECT_FALSE(rig->trigger("NoSuchTrigger"));
    // The state changes within the call, before any frame; just the camera's movement takes the
    // 0.5 s. Easing leaves the midpoint unchanged, so after 0.25 s x is still 5.
    EXPECT_TRUE(rig->trigger("EndGameCamera_AnimationTrigger"));
    EXPECT_EQ(rig->currentState(), "EndCamera");
    engine.frame(0.25);
    expectNear(cameraPosition(), {5, 5, -10}, 1e-3f);  // half way, eased
    engine.frame(0.25);
    expectNear(cameraPosition(), {10, 5, -10});
    EXPECT_TRUE(rig->trigger("OnGameCamera_AnimationTrigger"));
    engine.runFrames(2, 0.25);
    expectNear(cameraPosition(), {0, 5, -10});
}

TEST_F(RigTest, AnAnimatorBesideTheRigChoosesTheStateByItsTriggers) {
    // The states have no clips, so an empty loader will do. Their names have to equal those of the
    // child cameras, since that is how the animator's state selects one.
    const auto controller = std::make_shared<const AnimatorController>(
        AnimatorController::fromJson(nlohmann::json::parse(R"({
          "parameters": [{"name": "EndGameCamera_AnimationTrigger", "type": "trigger"}],
          "layers": [{"entry": "OnGameCamera",
                      "states": [{"name": "OnGameCamera"}, {"name": "EndCamera"}],
                      "transitions": [{"to": "EndCamera", "duration": 0,
                                       "conditions": [{"parameter": "EndGameCamera_AnimationTrigger"}]}]}]})"),
                                     "camera controller:", {}));
    rig->gameObject().addComponent<Animator>().setController(controller);
    EXPECT_FALSE(rig->trigger("NoSuchTrigger"));
    EXPECT_TRUE(rig->trigger("EndGameCamera_AnimationTrigger"));
    // Two frames are exactly the 0.5 s of the rig's blend, so the animator's new state has to
    // reach the rig within the first of them.
    engine.runFrames(2, 0.25);
    EXPECT_EQ(rig->currentState(), "EndCamera");
    expectNear(cameraPosition(), {10, 5, -10});
}

// Priority 20 overtakes the rig's 10. Half of the 1 s blend leads from (0,5,-10) to (0,2.5,-5),
// the other half to the origin. With the time scale at 0, giving the lead back to the rig must not
// move the camera.
TEST_F(RigTest, BrainBlendsBetweenVirtualCamerasOnPriorityChange) {
    engine.scene().findObject("Low")->getComponent<VirtualCamera>()->priority = 20;
    engine.runFrames(2, 0.25);
    EXPECT_TRUE(brain->blending());
    expectNear(cameraPosition(), {0, 2.5f, -5}, 1e-3f);
    engine.runFrames(2, 0.25);
    expectNear(cameraPosition(), {0, 0, 0});
    Time::setTimeScale(0);
    engine.scene().findObject("Low")->getComponent<VirtualCamera>()->priority = 0;
    engine.frame(0.5);
    expectNear(cameraPosition(), {0, 0, 0});  // blends follow the time scale
}

TEST_F(RigTest, DisabledBrainLeavesTheCameraToCodeAndBlendsBackWhenEnabled) {
    brain->setEnabled(false);
    Camera::main()->transform().setPosition({0, 5, -20});
    engine.runFrames(2, 0.25);
    expectNear(cameraPosition(), {0, 5, -20});
    // The blend starts from where code left the camera, not from the last virtual pose: half a
    // second from z = -20 towards -10 is -15.
    brain->setEnabled(true);
    engine.runFrames(2, 0.25);
    expectNear(cameraPosition(), {0, 5, -15}, 1e-3f);
    engine.runFrames(2, 0.25);
    expectNear(cameraPosition(), {0, 5, -10});
}

TEST_F(RigTest, FollowAndLookAtTrackTheirTargets) {
    auto* target = &engine.scene().createObject("Target").transform();
    target->setPosition({3, 0, 4});
    auto* cam = engine.scene().findObject("OnGameCamera")->getComponent<VirtualCamera>();
    cam->follow = Ref<Transform>(target);
    cam->lookAt = Ref<Transform>(target);
    cam->followOffset = {0, 2, -6};
    engine.frame(0.1);
    // Target plus offset: (3,0,4) + (0,2,-6) = (3,2,-2). From there the target lies at (0,-2,6),
    // the direction expected next.
    expectNear(cameraPosition(), {3, 2, -2});
    expectNear(Camera::main()->transform().forward(), glm::normalize(Vec3(0, -2, 6)));
}

// The frames add up to 0.45 s, past the 0.3 s impulse, so the first shake has run out. The second
// would last 1 s, so its missing offset comes from the disabling and not from its end.
TEST_F(RigTest, ShakerOffsetsOnlyWhileItRunsAndIsEnabled) {
    auto* shaker = engine.scene().findFirst<CameraShaker>();
    shaker->impulse(0.5f, 10, 0.3f);
    engine.frame(0.05);
    EXPECT_GT(glm::distance(cameraPosition(), Vec3(0, 5, -10)), 1e-3f);
    engine.runFrames(4, 0.1);
    EXPECT_FALSE(shaker->shaking());
    expectNear(cameraPosition(), {0, 5, -10});
    shaker->impulse(0.5f, 10, 1);
    shaker->setEnabled(false);
    engine.frame(0.05);
    expectNear(cameraPosition(), {0, 5, -10});
}

// An impulse fades out linearly: its offset never exceeds the amplitude times what is left of
// its duration (on each of the three axes), the last quarter shakes far less than the first,
// and at the end the camera is back where the brain puts it.
TEST_F(RigTest, ShakerDecaysLinearlyToNothing) {
    auto* shaker = engine.scene().findFirst<CameraShaker>();
    const float amplitude = 0.4f, duration = 1;
    shaker->impulse(amplitude, 7, duration);
    float firstQuarter = 0, lastQuarter = 0;
    for (int i = 1; i <= 60; ++i) {
        engine.frame(1.0 / 60);
        const float t = i / 60.0f;
        const float offset = glm::distance(cameraPosition(), Vec3(0, 5, -10));
        // The root of 3 allows for all three axes at full amplitude at once. The time left is
        // taken at the start of the frame, one step earlier, so the limit falls from about 0.69 on
        // the first step to about 0.012 on the last.
        EXPECT_LE(offset, amplitude * std::sqrt(3.0f) * (1 - (t - 1 / 60.0f)) + 1e-4f) << t;
        if (t <= 0.25f) firstQuarter = std::max(firstQuarter, offset);
        if (t > 0.75f) lastQuarter = std::max(lastQuarter, offset);
    }
    // The limit above would also hold for a camera that never shakes, so this asks for visible
    // movement early on.
    EXPECT_GT(firstQuarter, 0.1f);
    EXPECT_LT(lastQuarter, firstQuarter / 2);
    engine.frame(1.0 / 60);  // sixty float steps may fall a hair short of the second
    EXPECT_FALSE(shaker->shaking());
    expectNear(cameraPosition(), {0, 5, -10});
}

}  // namespace
}  // namespace snoozle
