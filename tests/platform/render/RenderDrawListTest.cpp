/*
 * Fills small scenes, turns them into a draw list and checks which renderers get items, in what
 * order, and with which matrices, materials, outlines and skinning data. A test loads its scene
 * through the fixture's engine, runs one frame and then has the builder read the scene into the
 * shared list. Some tests change a component and build again with no frame in between, so outline
 * and blend shape state has to be picked up by the build itself. Items point back to their
 * renderers, so a list is read while its scene is still loaded.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshPrimitives.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Outline.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace snoozle {
namespace {

class RenderDrawListTest : public ::testing::Test {
  protected:
    // Hands back the renderer because a test can reach both the transform, to hang children on,
    // and the game object, to deactivate it or add components, from there.
    MeshRenderer& prop(Scene& s, const std::string& name, Transform* parent = nullptr,
                       const std::string& mesh = "primitive:box") {
        GameObject& go = s.createObject(name, parent);
        go.addComponent<MeshFilter>().mesh = AssetSlot<const Mesh>(mesh);
        return go.addComponent<MeshRenderer>();
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const DrawItem& i : list.items)
            out.push_back(i.renderer->name());
        return out;
    }

    // Members are destroyed in reverse order: the list and the builder go before the engine, whose
    // scene holds the renderers that the items point to.
    Engine engine;
    DrawListBuilder builder;
    DrawList list;
};

// Five objects must yield no item: an inactive one (Hidden), a disabled renderer (Off), a line
// with one point and so no segment, a particle system that does not play on awake (Idle) and a
// renderer without a mesh filter (NoMesh).
TEST_F(RenderDrawListTest, VisibleRenderersComeInSceneOrder) {
    engine.loadScene([&](Scene& s) {
        MeshRenderer& table = prop(s, "Table");
        prop(s, "Cup", &table.transform());
        prop(s, "Hidden", &table.transform()).gameObject().setActive(false);
        prop(s, "Off").setEnabled(false);
        GameObject& rope = s.createObject("Rope");
        rope.addComponent<LineRenderer>().points = {Vec3(0), Vec3(1)};
        s.createObject("OnePoint").addComponent<LineRenderer>().points = {Vec3(0)};
        auto& dust = s.createObject("Dust").addComponent<ParticleSystem>();
        // Three particles at time 0, so the single frame below is enough for Dust to have
        // something to draw, and item 3 must carry exactly 3 particles.
        dust.bursts = {{0, 3}};
        s.createObject("Idle").addComponent<ParticleSystem>().playOnAwake = false;
        GameObject& empty = s.createObject("NoMesh");
        empty.addComponent<MeshRenderer>();
        prop(s, "Chair");
    });
    engine.frame(1.0 / 60);
    builder.build(engine.scene(), list);
    EXPECT_EQ(names(), (std::vector<std::string>{"Table", "Cup", "Rope", "Dust", "Chair"}));
    const DrawKind kinds[] = {DrawKind::Mesh, DrawKind::Mesh, DrawKind::Line, DrawKind::Particles,
                              DrawKind::Mesh};
    for (std::size_t i = 0; i < list.items.size(); ++i)
        EXPECT_EQ(list.items[i].kind, kinds[i]) << i;
    EXPECT_EQ(list.items[3].particles.size(), 3u);
    builder.build(engine.scene(), list);
    EXPECT_EQ(list.items.size(), 5u) << "rebuilding replaces the list";
}

TEST_F(RenderDrawListTest, ItemsCarryWorldMatrixMeshAndMaterials) {
    const auto red = Material::withShader("lit");
    red->setColor(Vec4(1, 0, 0, 1));
    auto twoParts = std::make_shared<Mesh>(MeshPrimitives::box());
    // Each pair is a first index and a count: 18 indices are 6 triangles, so the box's 36 indices
    // split into two halves, drawn as two items.
    twoParts->subMeshes = {{0, 18}, {18, 18}};
    engine.loadScene([&](Scene& s) {
        MeshRenderer& r = prop(s, "Crate");
        r.transform().setPosition(Vec3(1, 2, 3));
        // Only slot 1 is filled. Slot 0 stays empty, which must give the builder's default
        // material rather than drop the first item.
        r.setSharedMaterial(red, 1);
        r.gameObject().getComponent<MeshFilter>()->setMesh(twoParts);
    });
    engine.frame(1.0 / 60);
    builder.build(engine.scene(), list);
    ASSERT_EQ(list.items.size(), 2u) << "one item per sub-mesh";
    // The matrix is column-major, so column 3 holds the translation.
    EXPECT_EQ(Vec3(list.items[0].world[3]), Vec3(1, 2, 3));
    EXPECT_EQ(list.items[0].mesh, twoParts);
    EXPECT_EQ(list.items[0].material, builder.defaultMaterial()) << "empty slot 0";
    EXPECT_EQ(list.items[1].material, red);
    EXPECT_EQ(list.items[1].subMesh, 1);
}

// The search goes from the renderer upwards and ends at the first Outline found, even a disabled
// one. Lid has none and takes Chest's. Key stops at Lock's disabled outline and stays plain,
// although Chest further up has one switched on. Floor finds none.
TEST_F(RenderDrawListTest, TheNearestOutlineAboveARendererDecides) {
    engine.loadScene([&](Scene& s) {
        MeshRenderer& chest = prop(s, "Chest");
        auto& o = chest.gameObject().addComponent<Outline>();
        o.color = Vec4(0, 1, 0, 1);
        o.width = 6;
        prop(s, "Lid", &chest.transform());
        MeshRenderer& lock = prop(s, "Lock", &chest.transform());
        lock.gameObject().addComponent<Outline>().setEnabled(false);
        prop(s, "Key", &lock.transform());
        prop(s, "Floor");
    });
    engine.frame(1.0 / 60);
    builder.build(engine.scene(), list);
    ASSERT_EQ(names(), (std::vector<std::string>{"Chest", "Lid", "Lock", "Key", "Floor"}));
    const bool on[] = {true, true, false, false, false};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(list.items[i].outline.on, on[i]) << names()[i];
    EXPECT_EQ(list.items[1].outline.color, Vec4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(list.items[1].outline.width, 6);
    engine.scene().findObject("Lock")->getComponent<Outline>()->setEnabled(true);
    builder.build(engine.scene(), list);
    EXPECT_TRUE(list.items[3].outline.on) << "switched on at run time";
}

TEST_F(RenderDrawListTest, SkinnedMeshesArePosedForTheFrame) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
    mesh->normals.assign(3, Vec3(0, 0, -1));
    mesh->indices = {0, 1, 2};
    // The shape stores offsets from the base positions, here one metre along z for each of the
    // three vertices.
    mesh->blendShapes = {{"open", {Vec3(0, 0, 1), Vec3(0, 0, 1), Vec3(0, 0, 1)}, {}}};
    Ref<SkinnedMeshRenderer> door;
    engine.loadScene([&](Scene& s) {
        door = &s.createObject("Door").addComponent<SkinnedMeshRenderer>();
        door->setMesh(mesh);
    });
    engine.frame(1.0 / 60);
    // Weights run to 100 for the full offset, so vertex 2 goes from (0, 1, 0) to (0, 1, 1). The
    // weight is set after the frame, so the build has to apply it.
    door->setBlendShapeWeight(0, 100);
    builder.build(engine.scene(), list);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].kind, DrawKind::SkinnedMesh);
    ASSERT_EQ(list.items[0].posedPositions.size(), 3u);
    EXPECT_EQ(list.items[0].posedPositions[2], Vec3(0, 1, 1));
}

// A mesh of n bones in a row, one vertex each, every vertex on its own bone.
std::shared_ptr<Mesh> chain(int bones) {
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < bones; ++i) {
        mesh->positions.push_back(Vec3(0, float(i), 0));
        // Up to four bones can share a vertex. Here the first takes the full weight and the other
        // three entries count for nothing.
        mesh->boneWeights.push_back({{i, 0, 0, 0}, {1, 0, 0, 0}});
        // The bind pose undoes the bone's rest place: bone 2 rests at (0, 2, 0), so its vertex
        // lands on the bone's own origin and then follows the bone wherever it goes.
        mesh->bindPoses.push_back(
            glm::inverse(math::trs(Vec3(0, float(i), 0), math::identity(), Vec3(1))));
    }
    mesh->normals.assign(mesh->positions.size(), Vec3(1, 0, 0));
    // One triangle is enough for a drawable mesh, but it uses vertices 0 to 2, so bones must be at
    // least 3.
    mesh->indices = {0, 1, 2};
    return mesh;
}

// The GPU blends the bones: the item carries each bone's matrix to the renderer's space and no
// posed copy of the vertices, unless a shape is weighted (its shaped vertices, still unskinned)
// or the skeleton is larger than the GPU takes (posed here, no palette).
TEST_F(RenderDrawListTest, SkinnedMeshesCarryTheirBonePaletteToTheGpu) {
    const std::size_t most = SkinnedMeshRenderer::kMaxGpuBones;
    Ref<SkinnedMeshRenderer> arm, giant;
    engine.loadScene([&](Scene& s) {
        GameObject& body = s.createObject("Arm");
        body.transform().setPosition(Vec3(5, 0, 0));
        arm = &body.addComponent<SkinnedMeshRenderer>();
        arm->setMesh(chain(3));
        for (int i = 0; i < 3; ++i) {
            GameObject& bone = s.createObject("Bone" + std::to_string(i));
            bone.transform().setPosition(Vec3(5, float(i), 2));
            arm->bones.push_back(Ref<Transform>(bone.transform()));
        }
        // One bone above the limit, the smallest skeleton that has to be posed on the CPU.
        giant = &s.createObject("Giant").addComponent<SkinnedMeshRenderer>();
        giant->setMesh(chain(int(most) + 1));
    });
    engine.frame(1.0 / 60);
    builder.build(engine.scene(), list);
    ASSERT_EQ(list.items.size(), 2u);
    const DrawItem& item = list.items[0];
    EXPECT_TRUE(item.posedPositions.empty()) << "nothing posed on the CPU";
    ASSERT_EQ(item.bonePalette.size(), 3u);
    // The bind pose takes the vertex (0, 2, 0) to the origin, the bone carries it to (5, 2, 2) in
    // the world, and the arm's own place at (5, 0, 0) is taken off again, which leaves (0, 2, 2).
    const Vec3 moved = Vec3(item.bonePalette[2] * Vec4(item.mesh->positions[2], 1));
    EXPECT_TRUE(math::approx(moved, Vec3(0, 2, 2))) << "bone 2 two metres along z of the arm";
    EXPECT_TRUE(list.items[1].bonePalette.empty()) << most + 1 << " bones";
    EXPECT_EQ(list.items[1].posedPositions.size(), most + 1);

    auto shaped = std::make_shared<Mesh>(*chain(3));
    shaped->blendShapes = {{"lift", {Vec3(0, 0, 1), Vec3(0, 0, 1), Vec3(0, 0, 1)}, {}}};
    arm->setMesh(shaped);
    arm->setBlendShapeWeight(0, 50);
    builder.build(engine.scene(), list);
    // The build replaced the items, so they are read from the list again, not through the
    // reference taken earlier. Half of the one metre offset gives z = 0.5; with bone 1's move
    // along z applied as well it would be 2.5.
    ASSERT_EQ(list.items[0].posedPositions.size(), 3u);
    EXPECT_EQ(list.items[0].posedPositions[1], Vec3(0, 1, 0.5f)) << "shaped, not skinned";
    EXPECT_EQ(list.items[0].bonePalette.size(), 3u);
}

}  // namespace
}  // namespace snoozle
