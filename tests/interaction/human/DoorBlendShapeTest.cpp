// The door of assets/prefabs/places/Door.json: its leaf is a skinned mesh whose blend shape 0
// closes it (weight 100 fills the doorway, 0 folds the panels against the post), and the
// stage end it marks opens it over a second.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "character/path/PathTestScene.hpp"
#include "interaction/HumanInteractStates.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle {
namespace {

const std::filesystem::path kAssets =
    std::filesystem::path(SNOOZLE_TEST_DIR).parent_path() / "assets";
constexpr float kDoorX = -2;

class DoorBlendShapeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEnabled(false);
        EventTrace::clear();
        level.open(10, [this](Scene& s) {
            RenderAssets::current().setRoot(kAssets);
            SceneLoader loader(kAssets);
            const nlohmann::json doc = {{"objects",
                                         {{{"prefab", "prefabs/places/Door.json"},
                                           {"transform", {{"position", {kDoorX, 0, 0}}}}}}}};
            loader.loadJson(s, doc, "door-test.json");
            for (const SceneProblem& p : loader.errors())
                ADD_FAILURE() << p.file << ": " << p.jsonPath << ": " << p.message;
        });
    }
    void TearDown() override { Log::setEnabled(true); }

    // The renderer the stage end's `door` reference leads to.
    SkinnedMeshRenderer* leaf() {
        GameObject* door = level.engine.scene().findObject("Door");
        auto* states = door ? door->getComponent<HumanInteractStates>() : nullptr;
        if (!states || !states->door) return nullptr;
        return states->door->getComponentInChildren<SkinnedMeshRenderer>(true);
    }
    // The posed leaf's box in the leaf's own space, at the given weight of shape 0.
    Bounds posedAt(float weight) {
        SkinnedMeshRenderer& r = *leaf();
        const float before = r.blendShapeWeight(0);
        r.setBlendShapeWeight(0, weight);
        r.updatePose();
        const Bounds b = r.posedBounds();
        r.setBlendShapeWeight(0, before);
        return b;
    }
    // Walks the character towards the door a frame at a time until the stage end fires.
    int walkUntilTheStageEnds() {
        const float step = 1.2f * float(PathTestScene::kDt);
        int frames = 0;
        for (float d = -0.2f; EventTrace::count("OnSubNextLevel") == 0 && d > kDoorX - 1;
             d -= step, ++frames) {
            level.placeAt(d);
            level.seconds(PathTestScene::kDt);
        }
        return frames;
    }

    PathTestScene level;
};

// The leaf is a model with a closing shape, not a plain box; it starts closed.
TEST_F(DoorBlendShapeTest, TheDoorReferenceLeadsToAClosedLeaf) {
    SkinnedMeshRenderer* r = leaf();
    ASSERT_TRUE(r) << "the door reference has no skinned mesh below it";
    ASSERT_GE(r->blendShapeCount(), 1);
    EXPECT_FLOAT_EQ(r->blendShapeWeight(0), 100);
}

// Closed, the panels fill the doorway from the free edge (z = -0.55) to the post (0.4); open,
// they stand folded against it; half way they still meet it.
TEST_F(DoorBlendShapeTest, ClosedFillsTheDoorwayOpenFoldsAgainstThePost) {
    ASSERT_TRUE(leaf());
    const struct {
        float weight;
        float freeEdge;  // the lowest z of the leaf
    } kCases[] = {{100, -0.55f}, {50, -0.175f}, {0, 0.2f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.weight);
        const Bounds b = posedAt(c.weight);
        EXPECT_NEAR(b.min.z, c.freeEdge, 1e-4f);
        EXPECT_NEAR(b.max.z, 0.4f, 1e-4f) << "the hinge side, at the post";
        EXPECT_NEAR(b.size().y, 2.1f, 1e-4f) << "full height";
    }
}

// The stage end runs the shape from 100 to 0 over one second: falling all the way, open at
// the end and not before.
TEST_F(DoorBlendShapeTest, TheStageEndOpensItOverASecond) {
    ASSERT_TRUE(leaf());
    walkUntilTheStageEnds();
    ASSERT_EQ(EventTrace::count("OnSubNextLevel"), 1u) << "the stage end did not fire";
    SkinnedMeshRenderer& r = *leaf();
    float last = r.blendShapeWeight(0);
    EXPECT_GT(last, 90) << "just fired";
    for (int quarter = 1; quarter <= 3; ++quarter) {
        level.seconds(0.25);
        const float w = r.blendShapeWeight(0);
        EXPECT_LT(w, last) << "after " << quarter << " quarters";
        EXPECT_GT(w, 0) << "after " << quarter << " quarters";
        last = w;
    }
    level.seconds(0.25 + PathTestScene::kDt);
    EXPECT_FLOAT_EQ(r.blendShapeWeight(0), 0);
    EXPECT_NEAR(posedAt(r.blendShapeWeight(0)).min.z, 0.2f, 1e-4f) << "folded open";
}

}  // namespace
}  // namespace snoozle
