/*
 * Builds the ribbon for a three-point line and checks its widths, its facing and its texture
 * coordinates, then repeats with local points and with a closed loop. The same vertex vector is
 * passed each time and must be refilled, not appended to.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/render/LineRenderer.hpp"

namespace snoozle {
namespace {

TEST(RenderLineRendererTest, RibbonTapersBetweenItsWidthsAndFacesTheViewer) {
    Engine engine;
    Ref<LineRenderer> line;
    engine.loadScene([&](Scene& s) {
        GameObject& rope = s.createObject("Rope");
        rope.transform().setPosition(Vec3(0, 5, 0));
        line = &rope.addComponent<LineRenderer>();
    });
    engine.frame(1.0 / 60);
    // The count has to be set first, since a position beyond it is dropped, as index 7 is below.
    line->setPositionCount(3);
    line->setPosition(0, Vec3(0, 0, 0));
    line->setPosition(1, Vec3(1, 0, 0));
    line->setPosition(2, Vec3(2, 0, 0));
    line->setPosition(7, Vec3(9));  // ignored
    line->setWidth(0.1f, 0.3f);
    std::vector<LineVertex> v;
    const Vec3 viewer(1, 0, -10);
    line->buildRibbon(viewer, v);
    ASSERT_EQ(v.size(), 6u);
    const float widths[] = {0.1f, 0.2f, 0.3f};
    // Vertices come in pairs, one pair per point, and the middle width is (0.1 + 0.3) / 2 = 0.2.
    for (int i = 0; i < 3; ++i) {
        const Vec3 across = v[2 * i + 1].position - v[2 * i].position;
        EXPECT_NEAR(glm::length(across), widths[i], 1e-5) << i;
        EXPECT_NEAR(glm::dot(across, Vec3(1, 0, 0)), 0, 1e-5) << "across the line";
        EXPECT_NEAR(glm::dot(across, glm::normalize(viewer - Vec3(1, 0, 0))), 0, 1e-2)
            << "facing the viewer";
        EXPECT_FLOAT_EQ(v[2 * i].uv.x, i * 0.5f);
    }
    line->useWorldSpace = false;
    line->buildRibbon(viewer, v);
    // The midpoint of a pair lies on the line itself, here 0 plus the object's height of 5.
    EXPECT_NEAR((v[0].position.y + v[1].position.y) / 2, 5, 1e-5)
        << "local points move with the object";
    line->loop = true;
    line->buildRibbon(viewer, v);
    // Closing adds a fourth pair, centred on the first point.
    EXPECT_EQ(v.size(), 8u);
    const Vec3 closing = (v[6].position + v[7].position) * 0.5f;
    EXPECT_NEAR(glm::length(closing - line->worldPoint(0)), 0, 1e-5)
        << "a loop ends where it began";
}

}  // namespace
}  // namespace snoozle
