/*
 * Tests UI drawing from scene JSON to pixels, and the fonts behind it. In UiRenderTest, draw()
 * builds a renderer, loads a canvas with the given elements, runs a frame for the layout and
 * renders the draw list over a plain background; at() and count() then inspect the picture.
 * UiFontTest works on FontAtlas and FontLibrary without a GL context, covering load errors,
 * metrics, decoding and fallback. Both meet in TextLayout, whose measure follows the font library
 * that is alive, so the order in which renderers are created and destroyed matters.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/Engine.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/gl/FontAtlas.hpp"
#include "platform/gl/GraphicsError.hpp"
#include "platform/gl/OffscreenContext.hpp"
#include "platform/gl/RenderTarget.hpp"
#include "platform/gl/UiRenderer.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/scene/FieldContext.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UISystem.hpp"

namespace snoozle {
namespace {

const std::filesystem::path kRoot = std::filesystem::path(SNOOZLE_TEST_DIR) / "../assets";
const Vec4 kBackground{0.10f, 0.12f, 0.25f, 1};
const Vec4 kRing{0.30f, 0.85f, 0.40f, 1};
const Vec4 kLabel{1.00f, 0.85f, 0.20f, 1};
const Vec4 kLabelOutline{0.45f, 0.10f, 0.05f, 1};

using nlohmann::json;

json colour(Vec4 c) {
    return json::array({c.x, c.y, c.z, c.w});
}

/// A centred element with one graphic (a "type" plus its fields). The window is 540 x 960,
/// so one canvas unit is half a pixel and the canvas centre is pixel (270, 480).
json element(const char* name, Vec2 position, Vec2 size, json graphic) {
    // With anchors and pivot all at one half, anchoredPosition is the offset between the two
    // centres and sizeDelta is the full size. An element at (0, -200) sized 400 x 400 is centred
    // on pixel (270, 380) and 200 pixels wide.
    const json rect = {{"type", "RectTransform"},
                       {"anchorMin", {0.5, 0.5}},
                       {"anchorMax", {0.5, 0.5}},
                       {"pivot", {0.5, 0.5}},
                       {"anchoredPosition", {position.x, position.y}},
                       {"sizeDelta", {size.x, size.y}}};
    return {{"name", name}, {"components", json::array({rect, std::move(graphic)})}};
}

/// A colour as the 8-bit pixel the target holds.
std::array<int, 3> bytes(Vec4 c) {
    // Adding 0.5 rounds to the nearest value: 0.85 gives 216.75, which becomes 217.
    return {int(c.x * 255 + 0.5f), int(c.y * 255 + 0.5f), int(c.z * 255 + 0.5f)};
}

// The tolerance is inclusive and alpha is ignored. With the default of 12, a channel expected at
// 217 passes from 205 to 229.
bool near(const uint8_t* p, Vec4 colour, int tolerance = 12) {
    const auto b = bytes(colour);
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - b[size_t(i)]) > tolerance) return false;
    return true;
}

class UiRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        context = OffscreenContext::create(error);
        if (!context) GTEST_SKIP() << "no offscreen GL here: " << error;
    }
    /// Loads a canvas holding elements, draws it over the background and reads it back.
    /// imageType is the image's type (0 simple, 1 sliced, 2 filled): set past the scene file,
    /// whose "type" key names the component.
    Picture draw(const json& elements, int imageType, const std::filesystem::path& root = kRoot) {
        renderer.reset();  // one font library at a time is the layout's measure
        // Without the reset above, make_unique would build the new renderer while the old one
        // still lived. The shaders come from the real assets even when root is a test's own
        // folder, which then has to supply the fonts.
        renderer = std::make_unique<UiRenderer>(kRoot / "shaders", root);
        RenderAssets::current().setRoot(root);  // the scene's sprites are under root, as a build's
        const json doc = {{"objects",
                           {{{"name", "Canvas"},
                             {"components", {{{"type", "Canvas"}}}},
                             {"children", elements}}}}};
        engine.loadScene([&](Scene& s) {
            SceneLoader loader(root);
            // A failed load is reported together with the loader's first error, but drawing goes
            // on, so pixel checks may fail after it.
            EXPECT_TRUE(loader.loadJson(s, doc, "ui fixture"))
                << (loader.errors().empty() ? "" : loader.errors().front().text());
            // Only the first Image found gets the type, so a scene with several images would leave
            // the others at their default.
            if (Component* image = s.findFirst(*TypeRegistry::find("Image"))) {
                FieldContext ctx;
                image->typeInfo().findField("imageType")->read(*image, imageType, ctx);
            }
        });
        // The frame has to run between loading and rendering, so that the draw list reflects the
        // new scene.
        engine.frame(1.0 / 60);
        RenderTarget target(540, 960);
        target.bind();
        // The clear supplies the background that the tests look for wherever the UI must leave the
        // picture untouched.
        glClearColor(kBackground.x, kBackground.y, kBackground.z, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->render(UISystem::current()->drawList(), target.width(), target.height());
        return target.read();
    }
    /// The pixel at a point in pixels from the lower left.
    static const uint8_t* at(const Picture& image, Vec2 p) {
        // There is no bounds check, so the point must be inside the picture. Fractions are cut
        // off: x 170.5 reads column 170.
        const int x = int(p.x), y = image.height - 1 - int(p.y);
        return &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    }
    /// How many pixels of a screen rectangle are near a colour.
    static int count(const Picture& image, UiRect area, Vec4 colour) {
        // The area includes its lower edge but not its upper one, and it must lie inside the
        // picture. The tolerance is 24, twice the usual, so that more of the blended pixels at
        // glyph edges are counted.
        int n = 0;
        for (float y = area.min.y; y < area.max().y; ++y)
            for (float x = area.min.x; x < area.max().x; ++x)
                n += near(at(image, {x, y}), colour, 24);
        return n;
    }

    std::unique_ptr<OffscreenContext> context;
    Engine engine;
    std::unique_ptr<UiRenderer> renderer;  ///< kept after a draw: its fonts measure the layout
};

TEST_F(UiRenderTest, RadialQuarterAndOutlinedLabelAreDrawnOverTheScene) {
    const Picture image = draw(
        json::array({
            element("Ring", {0, -200}, {400, 400},
                    {{"type", "Image"},
                     {"color", colour(kRing)},
                     {"fillMethod", 2},       // radial 360
                     {"fillAmount", 0.25}}),  // from the bottom, clockwise: the lower left quarter
            element("Label", {0, 300}, {900, 200},
                    {{"type", "Text"},
                     {"text", "Level 12"},
                     {"fontSize", 120},
                     {"color", colour(kLabel)},
                     {"outlineColor", colour(kLabelOutline)},
                     {"outlineWidth", 8}}),
            element("Hint", {0, -650}, {700, 200},
                    {{"type", "Text"},
                     {"text", "Tap anywhere to wake the sleepy ragdoll"},
                     {"fontSize", 48}}),
        }),
        2);
    // measure() answers in canvas units, so half of it is the width in pixels. It must be called
    // after draw(), while the renderer's fonts are the layout's measure.
    const float measured = TextLayout::measure("Level 12", "", 120) / 2;  // in pixels
    if (const char* out = std::getenv("SNOOZLE_KEEP_RENDER")) image.writePng(out);
    EXPECT_EQ(renderer->drawCalls(), 2) << "one batch for the image, one for both texts";

    const Vec2 ring(270, 380);  // the ring's centre in pixels; it reaches 100 pixels out
    EXPECT_TRUE(near(at(image, ring + Vec2(-50, -50)), kRing)) << "the filled quarter";
    EXPECT_TRUE(near(at(image, ring + Vec2(-95, -5)), kRing)) << "up to its edges";
    // These are the three other quarters, plus a point just left of the top, which a fill running
    // too far clockwise would reach.
    for (Vec2 unfilled : {Vec2(50, -50), Vec2(50, 50), Vec2(-50, 50), Vec2(-5, 95)})
        EXPECT_TRUE(near(at(image, ring + unfilled), kBackground))
            << unfilled.x << "," << unfilled.y;

    // 8 * 60 / 2 is 240 pixels, the width of eight characters at half the font size each; a
    // measure taken from the real font should not hit it exactly.
    EXPECT_NE(measured, 8 * 60 / 2.0f) << "the UI measures with the font, not the default";
    // The label is centred 300 units above the middle, at pixel row 480 + 150 = 630, so the box
    // covers 25 pixels on either side of that.
    const UiRect labelBox{{270 - measured / 2, 605}, {measured, 50}};
    EXPECT_GT(count(image, labelBox, kLabel), 300) << "glyph fills in the text colour";
    EXPECT_GT(count(image, labelBox, kLabelOutline), 150) << "and an outline around them";
    // The area runs from x 20 to 10 pixels short of the label box, so the outline, 8 units or 4
    // pixels wide, does not reach it.
    const UiRect outside{{20, 560}, {labelBox.min.x - 30, 120}};
    EXPECT_EQ(count(image, outside, kLabel), 0) << "nothing left of the laid-out line";
}

TEST_F(UiRenderTest, LinearAndRadialFillsShowTheirPart) {
    enum Method { Horizontal, Vertical, Radial360 };  // the scene file's numbers
    // One fill setting with a point that must be covered and a point that must stay background.
    struct Case {
        Method method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 shown, hidden;  // pixel offsets from the centre of a 100 x 100 pixel image
    };
    // The radial origins are 0 bottom, 1 right and 3 left. An amount of 0.6 is 216 degrees, so
    // clockwise from the bottom the fill ends 36 degrees past the top. The point (5, 45) is about
    // 6 degrees past the top and is filled, while (45, 5) is about 84 degrees past it and is not.
    const Case cases[] = {
        {Horizontal, 0, true, 0.5f, {-40, 0}, {40, 0}},
        {Horizontal, 1, true, 0.5f, {40, 0}, {-40, 0}},
        {Vertical, 0, true, 0.5f, {0, -40}, {0, 40}},
        {Vertical, 1, true, 0.5f, {0, 40}, {0, -40}},
        {Radial360, 1, false, 0.25f, {40, 20}, {40, -20}},
        {Radial360, 3, true, 0.25f, {-40, 45}, {40, 45}},
        {Radial360, 3, false, 0.25f, {-40, -45}, {-40, 45}},
        {Radial360, 0, true, 0.6f, {5, 45}, {45, 5}},  // bottom, left, top, on to 54 degrees
        {Radial360, 0, false, 0.6f, {-5, 45}, {-45, 5}},
    };
    for (const Case& c : cases) {
        // Each case loads a new scene holding this single image, so nothing of the previous fill
        // remains.
        const Picture image = draw(json::array({element("Fill", {0, 0}, {200, 200},
                                                        {{"type", "Image"},
                                                         {"color", colour(kRing)},
                                                         {"fillMethod", int(c.method)},
                                                         {"fillOrigin", c.origin},
                                                         {"fillClockwise", c.clockwise},
                                                         {"fillAmount", c.amount}})}),
                                   2);
        const Vec2 centre(270, 480);
        EXPECT_TRUE(near(at(image, centre + c.shown), kRing))
            << int(c.method) << "/" << c.origin << "/" << c.amount;
        EXPECT_TRUE(near(at(image, centre + c.hidden), kBackground))
            << int(c.method) << "/" << c.origin << "/" << c.amount;
    }
}

TEST_F(UiRenderTest, SlicedSpriteKeepsItsBordersAndStretchesTheMiddle) {
    // This folder serves as the asset root for the test, because the sprite has to be found by a
    // path relative to the root.
    const auto root = std::filesystem::temp_directory_path() / "snoozle-ui-sliced";
    std::filesystem::create_directories(root / "fonts");
    // The renderer loads its fonts from the same root, so the default font must be there although
    // no text is drawn. Overwriting lets the test run again over an existing folder.
    std::filesystem::copy_file(kRoot / FontLibrary::kDefaultFont, root / FontLibrary::kDefaultFont,
                               std::filesystem::copy_options::overwrite_existing);
    // Filling with 255 makes the sprite opaque white; clearing red in the middle 10 x 10 pixels
    // leaves cyan there.
    Picture sprite{30, 30, std::vector<uint8_t>(30 * 30 * 4, 255)};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (x >= 10 && x < 20 && y >= 10 && y < 20) sprite.pixels[size_t(y * 30 + x) * 4] = 0;
    sprite.writePng(root / "panel.png");  // white frame 10 pixels wide around a cyan middle

    const json panel = {{"type", "Image"},
                        {"sprite", "panel.png"},
                        {"sliceBorders", {10, 10, 10, 10}}};  // 10 canvas units: 5 pixels
    // The panel is 200 x 100 pixels, covering x 170 to 370 and y 430 to 530, and its borders are 5
    // pixels wide.
    const Picture image = draw(json::array({element("Panel", {0, 0}, {400, 200}, panel)}), 1, root);
    const Vec4 white{1, 1, 1, 1}, cyan{0, 1, 1, 1};
    EXPECT_TRUE(near(at(image, {170.5f, 480}), white)) << "the left border";
    // Plain stretching would make the left border a third of the width, about 67 pixels, and x 195
    // would be white.
    EXPECT_TRUE(near(at(image, {195, 480}), cyan)) << "a stretched border would reach here";
    EXPECT_TRUE(near(at(image, {270, 431.5f}), white)) << "the bottom border";
    // Vertically a stretched border would be about 33 pixels high and reach y 463, so cyan at 452
    // rules that out as well.
    EXPECT_TRUE(near(at(image, {270, 452}), cyan));
    EXPECT_TRUE(near(at(image, {368.5f, 480}), white)) << "the right border";
}

TEST(UiFontTest, MissingOrBrokenFontFileIsAnErrorNamingIt) {
    const auto broken = std::filesystem::temp_directory_path() / "snoozle-broken-font.ttf";
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before FontAtlas opens it.
    std::ofstream(broken) << "not a font at all";
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {"fonts/NoSuchFont.ttf", "cannot be read"},
        {broken, "is not a TrueType font"},
    };
    // The two cases fail at different stages, reading the file and parsing it, and each message
    // must give both the path and the reason.
    for (const auto& [file, why] : cases) {
        try {
            FontAtlas font(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const GraphicsError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
    }
}

TEST(UiFontTest, MetricsComeFromTheFontAndMissingGlyphsBecomeQuestionMarks) {
    FontAtlas font(kRoot / FontLibrary::kDefaultFont);
    EXPECT_GT(font.measure("WWW", 10), font.measure("iii", 10) * 2) << "proportional widths";
    // Widths scale linearly with the font size, which lets one set of metrics serve all sizes.
    EXPECT_FLOAT_EQ(font.measure("ab", 20), 2 * font.measure("ab", 10));
    EXPECT_LT(font.measure("AV", 10), font.measure("A", 10) + font.measure("V", 10)) << "kerning";
    // Addresses are compared: a character the font lacks yields the very same glyph object as the
    // question mark, not a copy.
    EXPECT_EQ(&font.glyph(U'\u4E16'), &font.glyph(U'?')) << "a glyph the font lacks";
    EXPECT_NE(&font.glyph(U'\u00E9'), &font.glyph(U'?')) << "Latin-1 is baked";
    // The two bytes C3 A9 are one character in UTF-8. The expected width adds its advance and its
    // kerning with the letter before it; both are stored per unit of font size, hence the factor
    // 10.
    EXPECT_FLOAT_EQ(font.measure("caf\xC3\xA9", 10),
                    font.measure("caf", 10) +
                        font.kerning(font.glyph(U'f'), font.glyph(U'\u00E9')) * 10 +
                        font.glyph(U'\u00E9').advance * 10);
    // A byte that is not valid UTF-8 becomes a single U+FFFD, and the characters before it are
    // kept.
    EXPECT_EQ(FontAtlas::decode("a\xC3\xA9\xFF"), std::u32string(U"a\u00E9\uFFFD"));
}

TEST(UiFontTest, LibraryIsTheLayoutMeasureWhileItLives) {
    // Taken while this test has no font library alive, this is the value that must return once the
    // library is gone.
    const float before = TextLayout::measure("Level 12", "", 100);
    {
        FontLibrary fonts(kRoot);
        EXPECT_FLOAT_EQ(TextLayout::measure("Level 12", "", 100),
                        fonts.get("").measure("Level 12", 100));
        // The same address shows that a font that cannot be loaded shares the default's atlas.
        EXPECT_EQ(&fonts.get("fonts/NoSuchFont.ttf"), &fonts.get(""))
            << "falls back to the default";
    }
    EXPECT_FLOAT_EQ(TextLayout::measure("Level 12", "", 100), before);
    // When the default font itself is missing there is nothing to fall back to, so the constructor
    // throws.
    EXPECT_THROW(FontLibrary(kRoot, "fonts/NoSuchFont.ttf"), GraphicsError);
}

}  // namespace
}  // namespace snoozle
