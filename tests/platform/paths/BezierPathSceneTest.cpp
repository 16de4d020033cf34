/*
 * Loads two BezierPath components from scene text and checks that the written fields shape the
 * resulting curves. The loader runs inside the loadScene callback, and its outcome is kept in a
 * flag that is asserted after the next frame, before objects are looked up.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/paths/BezierPath.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace snoozle {
namespace {

// Two paths as a level file writes them: one with explicit controls, one auto-smoothed.
constexpr const char* kScene = R"({"objects": [
  {"name": "Explicit", "transform": {"position": [0, 1, 0]}, "components": [
    {"type": "BezierPath", "anchors": [[0, 0, 0], [5, 0, 0]],
     "controls": [[0, 0, 0], [5, 0, 0]], "spacing": 0.25}]},
  {"name": "Smooth", "components": [
    {"type": "BezierPath", "anchors": [[0, 0, 0], [4, 0, 0], [4, 0, 4], [0, 0, 4]],
     "closed": true, "autoSmooth": true}]}
]})";

TEST(BezierPathSceneTest, PathsLoadFromSceneText) {
    Engine engine;
    bool loaded = false;
    engine.loadScene([&](Scene& s) {
        SceneLoader loader(std::filesystem::temp_directory_path());
        loaded = loader.loadText(s, kScene, "paths.json") && loader.errors().empty();
    });
    engine.frame(1.0 / 60);
    ASSERT_TRUE(loaded);

    const BezierPath& line = *engine.scene().findObject("Explicit")->getComponent<BezierPath>();
    EXPECT_EQ(line.spacing(), 0.25f);
    // The 5 unit line at a spacing of 0.25 gives 5 / 0.25 = 20 chords.
    EXPECT_EQ(line.vertexPath().chordCount(), 20u);
    EXPECT_NEAR(line.length(), 5.0f, 1e-5f);
    // Results are in world space: the object's y of 1 is added to the local point (2, 0, 0).
    EXPECT_LT(glm::length(line.pointAtDistance(2.0f) - Vec3(2, 1, 0)), 1e-5f);

    const BezierPath& loop = *engine.scene().findObject("Smooth")->getComponent<BezierPath>();
    EXPECT_TRUE(loop.closed());
    EXPECT_EQ(loop.curve().segmentCount(), 4u);
    // The straight square measures 4 * 4 = 16; smoothing bows its sides outwards, which makes it
    // longer.
    EXPECT_GT(loop.length(), 16.0f);
    // The negative distance wraps to just before the seam, so this compares the directions on both
    // sides of it.
    EXPECT_GT(glm::dot(loop.directionAtDistance(-0.02f), loop.directionAtDistance(0.02f)), 0.99f);
}

}  // namespace
}  // namespace snoozle
