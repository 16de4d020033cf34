/*
 * Checks skinning on the CPU side: how bone transforms, bind poses and blend shapes turn a mesh
 * into posed vertices. The fixture builds a body with a two-bone skeleton and a coat with the same
 * mesh tied to an unrelated bone. Tests change weights or bones, call updatePose, and only then
 * read the posed data. Expected positions come from the bones' own transforms or from a fresh copy
 * of the rest mesh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace snoozle {
namespace {

// Three vertices along x at heights 0, 1 and 1: the first follows bone 0 (at the origin), the
// second bone 1 (at y = 1), the third both halves. Shape 0 lifts every vertex by 1; shape 1
// pushes the first vertex along x.
std::shared_ptr<Mesh> limb() {
    auto m = std::make_shared<Mesh>();
    m->positions = {{0.5f, 0, 0}, {0.5f, 1, 0}, {0.5f, 1, 0}};
    m->normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    m->indices = {0, 1, 2};
    // Each entry holds four bone indices and then four weights; unused places have weight 0, and
    // the used ones add up to 1.
    m->boneWeights = {{{0, 0, 0, 0}, {1, 0, 0, 0}},
                      {{1, 0, 0, 0}, {1, 0, 0, 0}},
                      {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}};
    // A bind pose takes a vertex from mesh space into its bone's space at rest. For bone 1 at y =
    // 1, (0.5, 1, 0) becomes (0.5, 0, 0), and the bone's current transform then puts it back into
    // place.
    m->bindPoses = {glm::inverse(math::trs(Vec3(0), math::identity(), Vec3(1))),
                    glm::inverse(math::trs(Vec3(0, 1, 0), math::identity(), Vec3(1)))};
    m->blendShapes = {{"lift", {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {}},
                      {"push", {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {}}};
    m->recalculateBounds();
    return m;
}

class RenderSkinnedMeshTest : public ::testing::Test {
  protected:
    RenderSkinnedMeshTest() {
        engine.loadScene([this](Scene& s) {
            GameObject& body = s.createObject("Body");
            GameObject& hip = s.createObject("Hip", &body.transform());
            GameObject& knee = s.createObject("Knee", &hip.transform());
            // Must match the second bind pose in limb(), or the unrotated skeleton would already
            // deform the mesh.
            knee.transform().setLocalPosition(Vec3(0, 1, 0));
            skin = &body.addComponent<SkinnedMeshRenderer>();
            skin->setMesh(limb());
            skin->bones = {Ref<Transform>(hip.transform()), Ref<Transform>(knee.transform())};
            skin->rootBone = Ref<Transform>(hip.transform());
            GameObject& coat = s.createObject("Coat", &body.transform());
            coat.addComponent<SkinnedMeshRenderer>().setMesh(limb());
            coatSkin = coat.getComponent<SkinnedMeshRenderer>();
            GameObject& stray = s.createObject("StrayBone");
            // Both bones of the coat are one object outside the body, so the coat ignores the
            // body's skeleton until it is rebound.
            coatSkin->bones = {Ref<Transform>(stray.transform()),
                               Ref<Transform>(stray.transform())};
        });
        engine.frame(1.0 / 60);
    }
    Transform& knee() { return *skin->bones[1]; }

    Engine engine;
    Ref<SkinnedMeshRenderer> skin;
    Ref<SkinnedMeshRenderer> coatSkin;
};

TEST_F(RenderSkinnedMeshTest, BlendShapeWeightsClampToTheShapeRange) {
    struct Write {
        int index;
        float weight;
        float read0;  ///< shape 0 afterwards
        float readIndex;
    };
    // The rows build on each other. Shape 0 is left at 100 by the third row, so the later rows
    // expect 100 there while they write elsewhere; reading an index that does not exist gives 0.
    const Write writes[] = {
        {0, 50, 50, 50},    {0, -20, 0, 0},  {0, 250, 100, 100},
        {1, 100, 100, 100}, {5, 40, 100, 0},  // no such shape: ignored
        {-1, 10, 100, 0},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(testing::Message() << "shape " << w.index << " <- " << w.weight);
        skin->setBlendShapeWeight(w.index, w.weight);
        EXPECT_FLOAT_EQ(skin->blendShapeWeight(0), w.read0);
        EXPECT_FLOAT_EQ(skin->blendShapeWeight(w.index), w.readIndex);
    }
    EXPECT_EQ(skin->blendShapeCount(), 2);
}

TEST_F(RenderSkinnedMeshTest, BlendShapesMoveVerticesInProportionToTheirWeight) {
    skin->setBlendShapeWeight(0, 25);
    skin->updatePose();
    for (int v = 0; v < 3; ++v)
        EXPECT_NEAR(skin->posedPositions()[v].y - limb()->positions[v].y, 0.25f, 1e-5) << v;
    // Shape 0 is still at 25 here, so both shapes act at once. Shape 1 moves only the first
    // vertex, from x = 0.5 to 1.5.
    skin->setBlendShapeWeight(1, 100);
    skin->updatePose();
    EXPECT_NEAR(skin->posedPositions()[0].x, 1.5f, 1e-5);
    EXPECT_NEAR(skin->posedPositions()[1].x, 0.5f, 1e-5);
    // With the weights back at zero the mesh must return to rest, which shows that each pose
    // starts from the mesh and not from the previous pose.
    skin->setBlendShapeWeight(0, 0);
    skin->setBlendShapeWeight(1, 0);
    skin->updatePose();
    for (int v = 0; v < 3; ++v)
        EXPECT_NEAR(glm::length(skin->posedPositions()[v] - limb()->positions[v]), 0, 1e-6);
}

TEST_F(RenderSkinnedMeshTest, ARotatedBoneCarriesItsVertices) {
    skin->updatePose();
    EXPECT_NEAR(glm::length(skin->posedPositions()[1] - Vec3(0.5f, 1, 0)), 0, 1e-5) << "rest pose";
    knee().setLocalRotation(math::euler(0, 90, 0));
    skin->updatePose();
    // Worked out from the knee's transform, so the test does not depend on which way a positive
    // angle turns.
    const Vec3 turned = knee().position() + knee().rotation() * Vec3(0.5f, 0, 0);
    // A quarter turn moves the vertex by 0.5 x √2, about 0.71; this guards against passing with a
    // bone that never moved.
    ASSERT_GT(glm::length(turned - Vec3(0.5f, 1, 0)), 0.5f);
    const auto& p = skin->posedPositions();
    EXPECT_NEAR(glm::length(p[0] - Vec3(0.5f, 0, 0)), 0, 1e-5) << "the hip's vertex stays";
    EXPECT_NEAR(glm::length(p[1] - turned), 0, 1e-5);
    // The third vertex is the average of where each bone alone would put it: the hip leaves it at
    // (0.5, 1, 0) and the knee carries it to the turned point.
    EXPECT_NEAR(glm::length(p[2] - (turned + Vec3(0.5f, 1, 0)) * 0.5f), 0, 1e-5) << "half weight";
    EXPECT_NEAR(glm::length(skin->posedNormals()[1] - knee().rotation() * Vec3(1, 0, 0)), 0, 1e-5);
    EXPECT_TRUE(skin->posedBounds().contains(turned));
}

TEST_F(RenderSkinnedMeshTest, PosedVerticesStayInTheRenderersOwnSpace) {
    knee().setLocalRotation(math::euler(0, 90, 0));
    skin->updatePose();
    // Held as a copy, so the next updatePose cannot change the values being compared.
    const std::vector<Vec3> before = skin->posedPositions();
    // The bones are children of this object and move with it, so relative to the renderer nothing
    // has changed.
    skin->transform().setPosition(Vec3(3, 0, -2));
    skin->transform().setRotation(math::euler(0, 45, 0));
    skin->updatePose();
    for (int v = 0; v < 3; ++v)
        EXPECT_NEAR(glm::length(skin->posedPositions()[v] - before[v]), 0, 1e-5) << v;
}

TEST_F(RenderSkinnedMeshTest, RebindingBonesMakesAMeshFollowAnotherSkeleton) {
    knee().setLocalRotation(math::euler(0, 90, 0));
    skin->updatePose();
    coatSkin->updatePose();
    EXPECT_NEAR(glm::length(coatSkin->posedPositions()[1] - Vec3(0.5f, 0, 0)), 0, 1e-5)
        << "its stray bone stands at the origin, a metre below the knee's bind pose";
    // The coat hangs under the body with no offset of its own, so both renderers share one space
    // and their vertices can be compared directly.
    coatSkin->setBones(skin->bones);
    coatSkin->updatePose();
    for (int v = 0; v < 3; ++v)
        EXPECT_NEAR(glm::length(coatSkin->posedPositions()[v] - skin->posedPositions()[v]), 0, 1e-5)
            << v;
}

}  // namespace
}  // namespace snoozle
