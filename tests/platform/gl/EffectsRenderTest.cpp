/*
 * Renders one scene offscreen, takes it through the screenshot path to a PNG, reads that back and
 * compares colours at chosen points. SetUp does the rendering and leaves picture filled; the test
 * then projects world points through the main camera with screenOf and samples them with at. Both
 * use pixels counted from the lower left, while the picture stores its top row first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/camera/Camera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gl/OffscreenContext.hpp"
#include "platform/gl/OffscreenScreenshots.hpp"
#include "platform/gl/Picture.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/trace/ScreenshotHook.hpp"

namespace snoozle {
namespace {

namespace fs = std::filesystem;

const fs::path kTests = SNOOZLE_TEST_DIR;
const Vec3 kSky{0.2f, 0.2f, 0.25f}, kRed{1, 0, 0}, kGreen{0, 1, 0}, kWhite{1, 1, 1},
    kBlue{0.1f, 0.2f, 0.9f}, kYellow{1, 0.9f, 0}, kMagenta{1, 0, 1};

/// The effects fixture (tests/scenes/render, scene 1), shot as a screenshot is: a red line, a
/// burst of green particles and a white ball outlined in yellow, its left edge behind a blue
/// board, where the outline shows its magenta back colour.
class EffectsRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // A probe for GL support: the context made here isn't kept. GTEST_SKIP in SetUp also keeps
        // the test body from running.
        if (!OffscreenContext::create(error)) GTEST_SKIP() << "no offscreen GL here: " << error;
        engine.setSceneSource(std::make_unique<FileSceneSource>(kTests / "scenes/render"));
        RenderAssets::current().setRoot(kTests / "scenes/render");
        engine.loadScene(1);
        engine.frame(1.0 / 60);
        ASSERT_TRUE(engine.lastLoadError().empty()) << engine.lastLoadError();
        const fs::path file = fs::temp_directory_path() / "snoozle-effects" / "effects.png";
        OffscreenScreenshots shots(kTests / "../assets/shaders", kTests / "../assets");
        ASSERT_TRUE(ScreenshotHook::take(file, error)) << error;
        picture = Picture::readPng(file);
        // Set SNOOZLE_KEEP_RENDER to a file path to keep a copy of the picture, for instance to
        // look at a failed probe.
        if (const char* keep = std::getenv("SNOOZLE_KEEP_RENDER")) picture.writePng(keep);
    }
    /// The colour at a screen point (pixels from the lower left), 0..1.
    Vec3 at(Vec2 screen) const {
        EXPECT_TRUE(screen.x >= 0 && screen.y >= 0 && screen.x < float(picture.width) &&
                    screen.y < float(picture.height))
            << "a probe off the picture";
        // Flips y: in a picture 1080 pixels high, screen y 0 is row 1079. Each pixel takes 4
        // bytes, and the fourth is left out of the result.
        const int x = int(screen.x), y = picture.height - 1 - int(screen.y);
        const uint8_t* p = &picture.pixels[(size_t(y) * size_t(picture.width) + size_t(x)) * 4];
        return Vec3(p[0], p[1], p[2]) / 255.0f;
    }
    static Vec2 screenOf(Vec3 world) { return Vec2(Camera::main()->worldToScreenPoint(world)); }
    Engine engine;
    Picture picture;
};

TEST_F(EffectsRenderTest, LinesParticlesAndOutlinesDrawWhereTheyShould) {
    // The ball's silhouette on screen, and the outline's 24 reference pixels on this screen.
    const Vec2 centre = screenOf({0.3f, 0.2f, 3});
    // The ball's centre is at x 0.3 and its right edge at 0.8, so this is a world radius of 0.5
    // measured on screen.
    const float radius = screenOf({0.8f, 0.2f, 3}).x - centre.x;
    // Follows the picture's height: at 1080 pixels, 24 / 1920 * 1080 = 13.5 pixels.
    const float rim = 24.0f / 1920.0f * float(picture.height);
    struct Probe {
        const char* what;
        Vec2 screen;
        Vec3 colour;
    };
    // Outline probes sit half a rim outside the silhouette, in the middle of the band, and two
    // rims out, clear of it. The near misses catch a shape drawn too large.
    const Probe probes[] = {
        {"the line's middle", screenOf({-0.3f, 3.4f, 0}), kRed},
        {"above the line, past half its width", screenOf({-0.3f, 3.5f, 0}), kSky},
        {"past the line's end", screenOf({0.8f, 3.4f, 0}), kSky},
        {"the particles' centre", screenOf({0.4f, 2, 0}), kGreen},
        {"inside the round particle", screenOf({0.65f, 2, 0}), kGreen},
        {"outside the particle's size", screenOf({0.9f, 2, 0}), kSky},
        {"the outlined ball itself", centre, kWhite},
        {"the outline where seen", centre + Vec2(radius + rim * 0.5f, 0), kYellow},
        {"past the outline", centre + Vec2(radius + rim * 2, 0), kSky},
        {"the outline behind the board", centre - Vec2(radius + rim * 0.5f, 0), kMagenta},
        {"the board away from the outline", centre - Vec2(radius + rim * 2, 0), kBlue},
    };
    for (const Probe& p : probes) {
        const Vec3 drawn = at(p.screen);
        // The worst channel decides; 0.07 is about 18 steps of 255.
        const Vec3 off = glm::abs(drawn - p.colour);
        EXPECT_LT(std::max({off.x, off.y, off.z}), 0.07f)
            << p.what << " at " << p.screen.x << ", " << p.screen.y << " is " << drawn.x << " "
            << drawn.y << " " << drawn.z;
    }
}

}  // namespace
}  // namespace snoozle
