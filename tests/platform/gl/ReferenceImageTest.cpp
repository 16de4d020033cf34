#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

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
const fs::path kFixture = kTests / "scenes/render";
const fs::path kReference = kTests / "reference/render-scene.png";

// Drivers may round a shade differently or move an edge pixel: a pixel counts as different
// only past this channel difference, and the picture as different past this share of them.
constexpr int kChannelTolerance = 12;
constexpr double kDifferingShare = 0.002;

// The limit is inclusive: 540 x 960 gives 518400 pixels, so up to 1036 of them may differ and the
// pictures still match.
bool matches(const Picture& drawn, const Picture& reference) {
    return drawn.differingShare(reference, kChannelTolerance) <= kDifferingShare;
}

// Rows are stored one after another with 4 bytes per pixel. There is no bounds check, so x and y
// must lie inside the picture.
uint8_t* pixel(Picture& p, int x, int y) {
    return &p.pixels[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
}

/// Renders the fixture scene (tests/scenes/render) the way a screenshot does. Set
/// SNOOZLE_UPDATE_REFERENCES=1 to store the new picture as the reference.
class ReferenceImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        if (!OffscreenContext::create(error)) GTEST_SKIP() << "no offscreen GL here: " << error;
        engine.setSceneSource(std::make_unique<FileSceneSource>(kFixture));
        RenderAssets::current().setRoot(kFixture);
        engine.loadScene(0);
        engine.frame(1.0 / 60);
        ASSERT_TRUE(engine.lastLoadError().empty()) << engine.lastLoadError();
    }
    // Each test of each run shoots to a file of its own: ctest runs these tests side by side,
    // and one reading the picture while another rewrites it saw half a file.
    static fs::path runFile(const std::string& what) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return fs::temp_directory_path() / ("snoozle-reference-" + std::to_string(::getpid())) /
               (std::string(test->name()) + "-" + what + ".png");
    }
    Picture shoot() {
        const fs::path file = runFile("drawn");
        OffscreenScreenshots shots(kTests / "../assets/shaders", kTests / "../assets");
        std::string error;
        EXPECT_TRUE(ScreenshotHook::take(file, error)) << error;
        Picture drawn = Picture::readPng(file);
        std::error_code ignored;
        fs::remove(file, ignored);
        fs::remove(file.parent_path(), ignored);  // only once empty: a kept mismatch stays
        return drawn;
    }
    Engine engine;
};

TEST_F(ReferenceImageTest, FixtureSceneLooksLikeTheStoredPicture) {
    const Picture drawn = shoot();
    ASSERT_EQ(drawn.width, 540);
    ASSERT_EQ(drawn.height, 960);
    if (std::getenv("SNOOZLE_UPDATE_REFERENCES")) {
        drawn.writePng(kReference);
        GTEST_SKIP() << "stored " << kReference;
    }
    ASSERT_TRUE(fs::exists(kReference))
        << kReference << " is missing; make it with SNOOZLE_UPDATE_REFERENCES=1";
    const Picture reference = Picture::readPng(kReference);
    const double share = drawn.differingShare(reference, kChannelTolerance);
    if (share > kDifferingShare) {
        const fs::path kept = runFile("mismatch");
        drawn.writePng(kept);
        ADD_FAILURE() << share * 100 << "% of the pixels differ from " << kReference
                      << "; the picture drawn is in " << kept;
    }
}

TEST_F(ReferenceImageTest, ComparisonPassesDriverNoiseAndFailsAChangedRegion) {
    if (!fs::exists(kReference)) GTEST_SKIP() << kReference << " is missing";
    const Picture drawn = shoot();
    const Picture reference = Picture::readPng(kReference);
    // The cases below compare drawn with altered references, so their results mean something only
    // if the unaltered one matches.
    ASSERT_TRUE(matches(drawn, reference));
    struct Case {
        const char* what;
        void (*change)(Picture&);
        bool passes;
    };
    const Case cases[] = {
        {"every channel off by a few steps",
         [](Picture& p) {
             // The shifts run from -4 to +4, well inside the channel tolerance of 12.
             for (size_t i = 0; i < p.pixels.size(); ++i)
                 p.pixels[i] = uint8_t(std::clamp(int(p.pixels[i]) + int(i % 9) - 4, 0, 255));
         },
         true},
        {"a few scattered pixels wrong",
         [](Picture& p) {
             // 37 and 540 share no factor, so the 300 steps land in 300 different columns. At most
             // 300 pixels change, about 0.06% of the picture against the 0.2% allowed.
             for (int i = 0; i < 300; ++i)
                 pixel(p, (i * 37) % p.width, (i * 53) % p.height)[0] ^= 0xFF;
         },
         true},
        {"a block over the sleeper repainted",
         [](Picture& p) {
             // 60 x 60 is 3600 pixels, about 0.7% of the picture, and flipping the top bit moves
             // green by 128.
             for (int y = 560; y < 620; ++y)
                 for (int x = 220; x < 280; ++x)
                     pixel(p, x, y)[1] ^= 0x80;
         },
         false},
        {"the title missing",
         [](Picture& p) {
             // sky points into the picture being changed. It keeps its colour during the loop
             // because column 10 lies outside the columns written.
             const uint8_t* sky = pixel(p, 10, 200);
             for (int y = 130; y < 200; ++y)
                 for (int x = 100; x < 440; ++x)
                     std::copy(sky, sky + 4, pixel(p, x, y));
         },
         false},
    };
    for (const Case& c : cases) {
        Picture broken = reference;
        c.change(broken);
        EXPECT_EQ(matches(drawn, broken), c.passes) << c.what;
    }
}

}  // namespace
}  // namespace snoozle
