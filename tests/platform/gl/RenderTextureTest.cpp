/*
 * Checks that a second camera can draw into a named render texture, and that a UI image and a mesh
 * material both show the result. SetUp registers the texture, builds a scene with two cameras and
 * creates the renderer; draw() renders one frame into an offscreen target and reads it back. The
 * tests then sample single pixels at places where the box, the monitor camera's background or the
 * main camera's background must appear. The name "monitor" ties the texture, the camera, the
 * sprite and the material together, and the later tests change its size or point the camera
 * elsewhere.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/Camera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gl/FrameRenderer.hpp"
#include "platform/gl/OffscreenContext.hpp"
#include "platform/gl/RenderTarget.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshPrimitives.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace snoozle {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(SNOOZLE_TEST_DIR) / "../assets";
const Vec4 kScreenSky{0.1f, 0.1f, 0.3f, 1}, kMonitorSky{0.1f, 0.8f, 0.2f, 1};

// The returned reference is to the new component, so callers can go on to set its tag or target
// texture.
Camera& addCamera(Scene& s, const char* name, Vec3 at, float yaw, Vec4 background) {
    GameObject& go = s.createObject(name);
    go.transform().setPosition(at);
    go.transform().setEulerAngles({0, yaw, 0});
    Camera& camera = go.addComponent<Camera>();
    camera.background = background;
    return camera;
}

void addBox(Scene& s, Vec3 at, float size, std::shared_ptr<Material> material) {
    GameObject& go = s.createObject("Box");
    go.transform().setPosition(at);
    go.addComponent<MeshFilter>().setMesh(
        std::make_shared<const Mesh>(MeshPrimitives::box(Vec3(size))));
    go.addComponent<MeshRenderer>().setSharedMaterial(std::move(material));
}

// Without a texture the base map is set to null and the surface shows its plain colour, as the red
// box does.
std::shared_ptr<Material> unlit(Vec4 colour, std::shared_ptr<const Texture> texture = {}) {
    auto m = Material::withShader("unlit");
    m->setColor(colour);
    m->setTexture(Material::kBaseMap, std::move(texture));
    return m;
}

/// A monitor camera looks along +z at a red box up and to the right of its view; its picture
/// fills a 300 x 300 pixel image in the middle of the screen and the face of a box in front of
/// the main camera, which looks the other way (along -z) and never sees the red box itself.
class RenderTextureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        context = OffscreenContext::create(error);
        if (!context) GTEST_SKIP() << "no offscreen GL here: " << error;
        RenderAssets& assets = RenderAssets::current();
        // The texture has to be registered before the scene is built, because the lambda below
        // looks it up for the second box's material.
        assets.createRenderTexture("monitor", 128, 128);
        engine.loadScene([&assets](Scene& s) {
            addCamera(s, "Main", {0, 0, 0}, 180, kScreenSky).gameObject().setTag(Camera::kMainTag);
            addCamera(s, "Monitor", {0, 0, 5}, 0, kMonitorSky).targetTexture = "monitor";
            addBox(s, {0.7f, 0.6f, 8}, 0.8f, unlit({1, 0, 0, 1}));
            addBox(s, {0, -1.1f, -3}, 1.0f, unlit({1, 1, 1, 1}, assets.texture("monitor")));
            GameObject& canvas = s.createObject("Canvas");
            canvas.addComponent<Canvas>();
            GameObject& screen = s.createObject("Screen", &canvas.transform());
            // 600 canvas units are 300 pixels here, so the image covers x 120 to 420 and y 330 to
            // 630, counted from the lower left.
            screen.addComponent<RectTransform>().set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                     {0, 0}, {600, 600});
            screen.addComponent<Image>().setSprite("monitor");
        });
        engine.frame(1.0 / 60);
        // The renderer is made last, when the GL context exists and the engine has run a frame.
        renderer = std::make_unique<FrameRenderer>(kAssets / "shaders", kAssets);
    }
    // Each call makes a new target but keeps the same renderer, so render textures and messages
    // already logged carry over from one draw to the next.
    Picture draw() {
        RenderTarget target(540, 960);
        target.bind();
        renderer->draw(engine.scene(), target.width(), target.height());
        return target.read();
    }
    /// The pixel at a point of the image's picture (0..1 from its lower left).
    static const uint8_t* onImage(const Picture& p, Vec2 uv) {
        // Picture rows start at the top, hence the flip of y. For uv (0.7, 0.67), x is 120 + 210 =
        // 330 and y is 330 + 201 = 531 from the bottom, which is row 428.
        const int x = 120 + int(uv.x * 300), y = p.height - 1 - (330 + int(uv.y * 300));
        return &p.pixels[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
    }
    // Alpha is not compared, and a difference of 12 already fails. A channel of 0.1 becomes 25, so
    // values 14 to 36 pass.
    static bool near(const uint8_t* p, Vec4 c) {
        return std::abs(p[0] - int(c.x * 255)) < 12 && std::abs(p[1] - int(c.y * 255)) < 12 &&
               std::abs(p[2] - int(c.z * 255)) < 12;
    }
    // The order of these members matters: they are destroyed in reverse, so the renderer releases
    // its GL objects while the context still exists.
    std::unique_ptr<OffscreenContext> context;
    Engine engine;
    std::unique_ptr<FrameRenderer> renderer;
};

TEST_F(RenderTextureTest, ImageAndMaterialShowWhatTheSecondCameraSees) {
    const Picture image = draw();
    // The count belongs to the latest draw, as the tests with an unusable target show by expecting
    // 0.
    EXPECT_EQ(renderer->textureCameras(), 1);
    const Vec4 red{1, 0, 0, 1};
    // The red box sits in one quarter of the monitor's view only. Sampling its mirror images
    // across both axes therefore tells a correct picture from a flipped one.
    EXPECT_TRUE(near(onImage(image, {0.7f, 0.67f}), red)) << "the box, upright, on the right";
    EXPECT_TRUE(near(onImage(image, {0.3f, 0.67f}), kMonitorSky)) << "not mirrored";
    EXPECT_TRUE(near(onImage(image, {0.7f, 0.33f}), kMonitorSky)) << "not upside down";
    EXPECT_TRUE(near(onImage(image, {0.5f, 0.5f}), kMonitorSky));
    // Column 20 of row 20 lies outside the image's area, so only the main camera's background can
    // show there.
    const uint8_t* corner = &image.pixels[(size_t(20) * 540 + 20) * 4];
    EXPECT_TRUE(near(corner, kScreenSky)) << "the main camera draws the screen";
    // The textured box's face is centred 1.1 m below the main camera's axis, 2.5 m ahead.
    const Vec3 face = Camera::main()->worldToScreenPoint({0, -1.1f, -2.5f});
    // The screen point counts y from the bottom, so it is turned into a row from the top here too.
    const uint8_t* shown =
        &image.pixels[(size_t(image.height - 1 - int(face.y)) * 540 + size_t(face.x)) * 4];
    EXPECT_TRUE(near(shown, kMonitorSky)) << "the material shows the render texture";
}

TEST_F(RenderTextureTest, ResizedTextureIsRecreatedAtItsNewSize) {
    // This first draw makes the 128 x 128 texture, so the next one has to replace an existing
    // texture and not merely create one.
    draw();
    RenderAssets::current().createRenderTexture("monitor", 64, 32);
    const Picture image = draw();
    GLint width = 0, height = 0;
    // The size is asked of GL itself, so the check covers the real texture and not just the
    // registered numbers.
    glBindTexture(GL_TEXTURE_2D, renderer->renderTextureId("monitor"));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
    // Twice as wide a view: the box now lies nearer the middle of the picture.
    EXPECT_TRUE(near(onImage(image, {0.6f, 0.67f}), {1, 0, 0, 1}));
    // Doubling the width halves distances from the middle: the old 0.7 becomes 0.6, and 0.75 here
    // matches the very edge, 1.0, of the square view.
    EXPECT_TRUE(near(onImage(image, {0.75f, 0.67f}), kMonitorSky));
}

TEST_F(RenderTextureTest, CameraNamingNoRenderTextureIsLoggedOnceAndSkipped) {
    std::vector<std::string> lines;
    Log::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    Camera* broken = nullptr;
    for (Camera* c : engine.scene().findAll<Camera>())
        if (c->gameObject().name() == "Monitor") broken = c;
    ASSERT_NE(broken, nullptr);
    broken->targetTexture = "textures/none.json";
    // Two draws are needed: a message logged on every frame would give two lines.
    draw();
    const Picture image = draw();
    // The sink refers to the local lines, so it is removed before the ASSERT below can leave the
    // test.
    Log::setSink({});
    EXPECT_EQ(renderer->textureCameras(), 0);
    ASSERT_EQ(lines.size(), 1u) << lines.back();
    EXPECT_NE(lines[0].find("Camera 'Monitor': field 'targetTexture'"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("textures/none.json"), std::string::npos) << lines[0];
    EXPECT_TRUE(near(&image.pixels[(size_t(20) * 540 + 20) * 4], kScreenSky));
}

TEST_F(RenderTextureTest, TextureTooLargeToMakeIsLoggedOnceAndMadeAgainWhenResized) {
    std::vector<std::string> lines;
    Log::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    // 1 << 20 is the 1048576 expected in the message; the height is small, so the width alone is
    // the problem.
    RenderAssets::current().createRenderTexture("monitor", 1 << 20, 16);
    draw();
    const Picture image = draw();
    Log::setSink({});
    EXPECT_EQ(renderer->textureCameras(), 0);
    ASSERT_EQ(lines.size(), 1u) << "logged once, not every frame";
    for (const char* part : {"Camera 'Monitor'", "render texture 'monitor'", "1048576 x 16",
                             "larger than the driver's limit", "the camera draws nothing"})
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
    // With no texture made, the image falls back to white instead of showing an old picture.
    EXPECT_TRUE(near(onImage(image, {0.5f, 0.5f}), {1, 1, 1, 1})) << "the image shows white";
    EXPECT_TRUE(near(&image.pixels[(size_t(20) * 540 + 20) * 4], kScreenSky)) << "the screen draws";
    // Registering the same name with a new size must make the renderer try again, although the
    // earlier failure was logged just once.
    RenderAssets::current().createRenderTexture("monitor", 128, 128);
    EXPECT_TRUE(near(onImage(draw(), {0.5f, 0.5f}), kMonitorSky)) << "a usable size draws again";
    EXPECT_EQ(renderer->textureCameras(), 1);
}

}  // namespace
}  // namespace snoozle
