#include <gtest/gtest.h>

#include "UiTestScene.hpp"
#include "platform/ui/CanvasScaler.hpp"

namespace snoozle::test {
namespace {

void expectNear(Vec2 actual, Vec2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

struct ScalerCase {
    Vec2 screen;
    float match;
    Vec2 anchor;    // both anchors and the pivot
    Vec2 position;  // anchored position in reference units
    Vec2 pixels;    // where the pivot must land
};

using UiCanvasTest = UiTestScene;

// Reference layout 1080 x 1920; 800 x 1000 is wider than the reference aspect, so the three
// match settings give three different factors (800/1080, 1000/1920 and their geometric mean).
TEST_F(UiCanvasTest, ScalerMapsReferenceCoordinatesToTwoWindowSizes) {
    const float w = 800.0f / 1080, h = 1000.0f / 1920, mid = std::sqrt(w * h);
    const std::vector<ScalerCase> cases = {
        {{540, 960}, 0.0f, {0, 0}, {540, 960}, {270, 480}},
        {{540, 960}, 1.0f, {0, 0}, {1080, 1920}, {540, 960}},
        {{540, 960}, 0.5f, {1, 1}, {-100, -200}, {490, 860}},
        {{540, 960}, 0.5f, {0.5f, 0.5f}, {0, 0}, {270, 480}},
        {{800, 1000}, 0.0f, {0, 0}, {540, 960}, {540 * w, 960 * w}},
        {{800, 1000}, 1.0f, {0, 0}, {540, 960}, {540 * h, 960 * h}},
        {{800, 1000}, 0.5f, {0, 0}, {540, 960}, {540 * mid, 960 * mid}},
        {{800, 1000}, 0.0f, {1, 1}, {-100, -100}, {800 - 100 * w, 1000 - 100 * w}},
        {{800, 1000}, 1.0f, {0.5f, 0.5f}, {0, 100}, {400, 500 + 100 * h}},
        {{800, 1000}, 1.0f, {1, 0}, {0, 0}, {800, 0}},
    };
    RectTransform* rt = nullptr;
    Canvas* canvasComp = nullptr;
    load([&](Scene& s) {
        GameObject& c = canvas(s);
        canvasComp = c.getComponent<Canvas>();
        rt = element(s, "Marker", c).getComponent<RectTransform>();
    });
    for (size_t i = 0; i < cases.size(); ++i) {
        const ScalerCase& k = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        InputSystem::current().setScreenSize(k.screen);
        canvasComp->setMatchWidthOrHeight(k.match);
        rt->set(k.anchor, k.anchor, k.anchor, k.position, {10, 10});
        const UiRect r = rt->screenRect();
        expectNear(r.at(k.anchor), k.pixels);
        expectNear(Vec2(rt->transform().position()), k.pixels);  // world position is pixels
        const float s = CanvasScaler::scaleFactor(k.screen, {1080, 1920}, k.match);
        expectNear(r.size, {10 * s, 10 * s});
    }
}

TEST_F(UiCanvasTest, WholeCanvasCoversTheWindowAtAnyScale) {
    RectTransform* full = nullptr;
    load([&](Scene& s) {
        full = element(s, "Full", canvas(s), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                   .getComponent<RectTransform>();
    });
    for (Vec2 screen : {Vec2(540, 960), Vec2(800, 1000), Vec2(1920, 1080)}) {
        InputSystem::current().setScreenSize(screen);
        const UiRect r = full->screenRect();
        expectNear(r.min, {0, 0});
        expectNear(r.size, screen);
    }
}

using UiLayoutTest = UiTestScene;

// Screen 1080 x 1920, so one canvas unit is one pixel and every number below can be checked
// by hand: a bottom-half panel inset by 50, a box pinned to its upper-right corner, a scaled
// grandchild at the box's lower-left corner.
TEST_F(UiLayoutTest, NestedRectsFollowAnchorsPivotsAndScale) {
    RectTransform *panel = nullptr, *box = nullptr, *dot = nullptr;
    load([&](Scene& s) {
        InputSystem::current().setScreenSize({1080, 1920});
        GameObject& c = canvas(s);
        GameObject& p =
            element(s, "Panel", c, {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-100, -100}});
        GameObject& b = element(s, "Box", p, {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}});
        GameObject& d = element(s, "Dot", b, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}});
        d.transform().setLocalScale({2, 2, 1});
        panel = p.getComponent<RectTransform>();
        box = b.getComponent<RectTransform>();
        dot = d.getComponent<RectTransform>();
    });
    EXPECT_EQ(panel->screenRect(), (UiRect{{50, 50}, {980, 860}}));
    EXPECT_EQ(panel->rect(), (UiRect{{-490, -430}, {980, 860}}));
    EXPECT_EQ(box->screenRect(), (UiRect{{820, 790}, {200, 100}}));
    EXPECT_EQ(dot->screenRect(), (UiRect{{820, 790}, {20, 20}}));

    // Moving the panel's anchors moves everything under it; the anchored positions stay.
    panel->setAnchorMax({1, 1});
    EXPECT_EQ(box->screenRect(), (UiRect{{820, 1750}, {200, 100}}));
    EXPECT_EQ(box->anchoredPosition(), Vec2(-10, -20));

    // A rotation turns the box about its pivot (its upper-right corner).
    box->setLocalEulerAngles({0, 0, 90});
    const auto c = box->screenCorners();
    expectNear(c[2], {1020, 1850});  // the pivot corner does not move
    expectNear(c[0], {1120, 1650});  // lower left swings round to the right
    EXPECT_TRUE(box->containsScreenPoint({1050, 1700}));
    EXPECT_FALSE(box->containsScreenPoint({900, 1800}));
}

TEST_F(UiLayoutTest, TransformWritesComeBackAsAnchoredPosition) {
    RectTransform* cursor = nullptr;
    load([&](Scene& s) {
        InputSystem::current().setScreenSize({540, 960});
        GameObject& c = canvas(s);
        GameObject& hud = element(s, "Hud", c, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        cursor = element(s, "Cursor", hud).getComponent<RectTransform>();
    });
    // Placing by world position (= pixels) as game code does with a screen point.
    cursor->transform().setPosition({135, 240, 0});
    expectNear(cursor->anchoredPosition(), {-270, -480});  // 2 canvas units per pixel
    expectNear(cursor->screenRect().center(), {135, 240});
    cursor->setScreenPosition({405, 720});
    expectNear(cursor->anchoredPosition(), {270, 480});
    // A scale write alone leaves the anchored position exactly as it was written.
    cursor->setAnchoredPosition({0, 40});
    cursor->transform().setLocalScale({0.5f, 0.5f, 1});
    engine.frame(1.0 / 60);
    EXPECT_EQ(cursor->anchoredPosition(), Vec2(0, 40));
    expectNear(cursor->screenRect().size, {25, 25});
}

TEST_F(UiLayoutTest, WorldSpaceCanvasIsPlacedByItsTransform) {
    RectTransform* label = nullptr;
    load([&](Scene& s) {
        GameObject& c = s.createObject("Speech");
        c.addComponent<Canvas>().setRenderMode(Canvas::RenderMode::WorldSpace);
        c.addComponent<RectTransform>().setSizeDelta({200, 100});
        c.transform().setPosition({1, 3, 5});
        c.transform().setLocalScale({0.01f, 0.01f, 0.01f});
        label = element(s, "Line", c, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20}})
                    .getComponent<RectTransform>();
    });
    const auto w = label->worldCorners();
    EXPECT_TRUE(math::approx(w[2], {2, 3.5f, 5}));     // the canvas's upper-right corner
    EXPECT_TRUE(math::approx(w[0], {1.5f, 3.3f, 5}));  // 50 x 20 units at 0.01 m a unit
    EXPECT_TRUE(math::approx(label->transform().position(), {2, 3.5f, 5}));
}

}  // namespace
}  // namespace snoozle::test
