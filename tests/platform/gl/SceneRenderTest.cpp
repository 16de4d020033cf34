/*
 * Draws a small scene of a grey floor and a red ball into an offscreen image and checks chosen
 * pixels for colour, light and shadow. SetUp creates the graphics context first and skips the test
 * where there is none, then loads the scene and runs a frame so that the main camera is in place.
 * The tests either draw straight into a half-size target or go through the screenshot hook, which
 * writes a file at full size. The last test draws the same bent ball twice, skinned by the shader
 * and posed on the CPU, and compares the pictures.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/camera/Camera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gl/GraphicsError.hpp"
#include "platform/gl/OffscreenContext.hpp"
#include "platform/gl/OffscreenScreenshots.hpp"
#include "platform/gl/RenderTarget.hpp"
#include "platform/gl/SceneRenderer.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshPrimitives.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/trace/ScreenshotHook.hpp"

namespace snoozle {
namespace {

const std::filesystem::path kShaders =
    std::filesystem::path(SNOOZLE_TEST_DIR) / "../assets/shaders";

// Takes the mesh by value and moves it into shared, read-only storage, so the caller can hand over
// a temporary. Each object gets a material of its own, so colouring one leaves the others
// unchanged.
void addMesh(Scene& s, const char* name, Mesh mesh, Vec3 at, Vec4 colour) {
    GameObject& go = s.createObject(name);
    go.transform().setPosition(at);
    go.addComponent<MeshFilter>().setMesh(std::make_shared<const Mesh>(std::move(mesh)));
    auto material = Material::withShader("lit");
    material->setColor(colour);
    go.addComponent<MeshRenderer>().setSharedMaterial(material);
}

class SceneRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        context = OffscreenContext::create(error);
        // A skip in SetUp also keeps the test body from running, so the tests can rely on a
        // context and a loaded scene.
        if (!context) GTEST_SKIP() << "no offscreen GL here: " << error;
        engine.loadScene([](Scene& s) {
            GameObject& cam = s.createObject("Camera");
            cam.setTag(Camera::kMainTag);
            cam.addComponent<Camera>();
            cam.transform().setPosition({0, 1.5f, -4});
            cam.transform().lookAt({0, 0.5f, 0});
            addMesh(s, "Floor", MeshPrimitives::plane(Vec2(8), 1), {0, 0, 0},
                    {0.8f, 0.8f, 0.8f, 1});
            addMesh(s, "Ball", MeshPrimitives::sphere(0.5f), {0, 0.5f, 0}, {0.9f, 0.3f, 0.3f, 1});
        });
        engine.frame(1.0 / 60);
    }
    Picture draw() {
        RenderTarget target(270, 480);
        target.bind();
        // Target and renderer are built anew for each picture, so nothing drawn earlier can carry
        // over when two pictures are compared.
        SceneRenderer renderer(kShaders);
        renderer.render(engine.scene(), *Camera::main(), target.width(), target.height());
        return target.read();
    }
    const uint8_t* at(const Picture& image, Vec3 world) {
        // Screen points count in 540 x 960 with y going up, while the image is 270 x 480 with its
        // first row at the top. So screen point (270, 480) becomes (135, 240), then column 135 of
        // row 480 - 1 - 240 = 239. There is no range check: the world point must be visible to the
        // camera.
        const Vec3 p = Camera::main()->worldToScreenPoint(world) * Vec3(0.5f, 0.5f, 1);
        const int x = int(p.x), y = image.height - 1 - int(p.y);
        return &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    }
    // Declared before the engine, so it is destroyed after it and the context is still there while
    // the scene is torn down.
    std::unique_ptr<OffscreenContext> context;
    Engine engine;
};

int brightness(const uint8_t* p) {
    return p[0] + p[1] + p[2];
}

TEST_F(SceneRenderTest, FacesTowardsTheCameraAreDrawnLitAndShadowsFall) {
    engine.system<InputSystem>();  // screen size stays 540 x 960: the target is half of it
    const Picture image = draw();
    if (const char* out = std::getenv("SNOOZLE_KEEP_RENDER")) image.writePng(out);
    // The centre is at (0, 0.5, 0) with a radius of 0.5 and the camera is on the negative z side,
    // so this point is on the front of the ball.
    const uint8_t* ball = at(image, {0, 0.5f, -0.5f});
    EXPECT_GT(ball[0], ball[2] + 40) << "the red ball is drawn, not culled";
    const uint8_t* floorFar = at(image, {-2.5f, 0, 2.5f});
    EXPECT_GT(brightness(floorFar), 300) << "the floor faces up and is lit";
    // Brightness is the sum of three channels, at most 765. The floor has to lie between 300 and
    // 750, so neither a black nor a fully white floor passes.
    EXPECT_LT(brightness(floorFar), 3 * 250) << "and is not burnt out";
    // The default sun stands high, to the right and in front: the shadow falls left and behind.
    const uint8_t* shadow = at(image, {-0.35f, 0, 0.3f});
    // Compared with the lit floor of the same picture and not with a fixed value, so the check
    // depends on the shadow and not on the overall light level.
    EXPECT_LT(brightness(shadow), brightness(floorFar) - 30);
}

TEST_F(SceneRenderTest, MissingShaderFolderIsAClearError) {
    try {
        SceneRenderer renderer("/nonexistent/shaders");
        ADD_FAILURE() << "no error";
    } catch (const GraphicsError& e) {
        // The message has to name the file that could not be read, not just the folder.
        EXPECT_NE(std::string(e.what()).find("/nonexistent/shaders/lit.vert"), std::string::npos);
    }
}

TEST_F(SceneRenderTest, ScreenshotHookWritesThePictureOfTheCurrentFrame) {
    const auto file = std::filesystem::temp_directory_path() / "snoozle-shot" / "frame.png";
    // Clears what an earlier run may have left, so the picture read below must come from this run.
    std::filesystem::remove_all(file.parent_path());
    std::string error;
    {
        // The hook works as long as this object lives. The inner block ends its life before the
        // last check, which expects the hook to be gone.
        OffscreenScreenshots shots(kShaders);
        ASSERT_TRUE(ScreenshotHook::take(file, error)) << error;
        const Picture image = Picture::readPng(file);
        EXPECT_EQ(image.width, 540);
        EXPECT_EQ(image.height, 960);
        engine.scene().destroy(Camera::main()->gameObject());
        // The camera disappears at the end of this frame. After that a shot has to fail with a
        // message instead of writing a picture.
        engine.frame(1.0 / 60);
        EXPECT_FALSE(ScreenshotHook::take(file, error));
        EXPECT_NE(error.find("no camera"), std::string::npos) << error;
    }
    EXPECT_FALSE(ScreenshotHook::available()) << "the hook goes with its owner";
    std::filesystem::remove_all(file.parent_path());
}

// A ball whose upper half follows a second bone, bent 40 degrees and stretched: what the
// vertex shader draws matches the same pose computed on the CPU and drawn as a plain mesh,
// shadow and outline-free surfaces alike.
TEST_F(SceneRenderTest, SkinningOnTheGpuDrawsTheSamePoseAsTheCpu) {
    engine.system<InputSystem>();
    Scene& s = engine.scene();
    s.destroy(*s.findObject("Ball"));
    auto ball = std::make_shared<Mesh>(MeshPrimitives::sphere(0.5f));
    // The lower half follows bone 0 alone; the upper half is 0.3 of bone 0 and 0.7 of bone 1. The
    // top vertex (0, 0.5, 0) is stretched to 0.7 and turned to about (-0.45, 0.54) by bone 1, so
    // the blend puts it near (-0.32, 0.53).
    for (const Vec3& p : ball->positions)
        ball->boneWeights.push_back(p.y > 0 ? BoneWeight{{0, 1, 0, 0}, {0.3f, 0.7f, 0, 0}}
                                            : BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}});
    // Identity for both bones: unbent, each of them sits at the origin of the mesh, so vertices
    // need no shift into bone space.
    ball->bindPoses = {Mat4(1), Mat4(1)};
    GameObject& body = s.createObject("Body");
    body.transform().setPosition({0, 0.5f, 0});
    GameObject& upper = s.createObject("Upper", &body.transform());
    upper.transform().setLocalRotation(glm::angleAxis(glm::radians(40.0f), Vec3(0, 0, 1)));
    upper.transform().setLocalScale({1, 1.4f, 1});
    auto& skin = body.addComponent<SkinnedMeshRenderer>();
    skin.setMesh(ball);
    // The order must match the indices in the weights: 0 is the body, 1 the upper bone.
    skin.bones = {Ref<Transform>(body.transform()), Ref<Transform>(upper.transform())};
    auto material = Material::withShader("lit");
    material->setColor({0.9f, 0.3f, 0.3f, 1});
    skin.setSharedMaterial(material);
    engine.frame(1.0 / 60);
    const Picture gpu = draw();

    skin.updatePose();
    Mesh posed = *ball;
    posed.positions = skin.posedPositions();
    posed.normals = skin.posedNormals();
    // Without weights and bind poses the copy is an ordinary mesh with the bend already in its
    // vertices, so it is drawn without skinning.
    posed.boneWeights.clear();
    posed.bindPoses.clear();
    // The skinned ball must not be drawn in the second picture, or it would cover up differences
    // in the posed one.
    skin.setEnabled(false);
    addMesh(s, "Posed", std::move(posed), {0, 0.5f, 0}, {0.9f, 0.3f, 0.3f, 1});
    engine.frame(1.0 / 60);
    const Picture cpu = draw();
    ASSERT_EQ(gpu.pixels.size(), cpu.pixels.size());
    int differing = 0, red = 0;
    for (size_t i = 0; i < gpu.pixels.size(); i += 4) {
        // The largest difference among red, green and blue decides; alpha is not compared. A pixel
        // counts as different from a gap of 9 upwards.
        int most = 0;
        for (size_t k = 0; k < 3; ++k)
            most = std::max(most, std::abs(int(gpu.pixels[i + k]) - int(cpu.pixels[i + k])));
        differing += most > 8;
        red += gpu.pixels[i] > gpu.pixels[i + 2] + 40;
    }
    // Guards the comparison: two pictures that both lack the ball would agree perfectly.
    EXPECT_GT(red, 2000) << "the ball is drawn";
    // Fewer than 20 of the 270 x 480 = 129600 pixels may differ, which leaves room for rounding
    // along edges but not for a shifted shape or shadow.
    EXPECT_LT(differing, 20) << "pixels apart, of " << gpu.pixels.size() / 4;
}

}  // namespace
}  // namespace snoozle
