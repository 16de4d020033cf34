/*
 * Checks how meshes and render textures are obtained, from OBJ text, primitive names, code or JSON
 * files. The parser tests feed text straight in and look at welding, handedness, computed normals
 * and error positions. The asset tests go through the current RenderAssets, whose root the fixture
 * points at a temporary folder, so a file must be written there before it is asked for.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/ObjParser.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/render/RenderTestAssets.hpp"

namespace snoozle {
namespace {

// A unit quad in the z = 0 plane, one triangle per material, written as modelling software
// writes it (the second face with negative indices).
constexpr const char* kQuad = R"(# two-material quad
mtllib quad.mtl
o Quad
v -0.5 -0.5 0
v 0.5 -0.5 0
v 0.5 0.5 0
v -0.5 0.5 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
usemtl Front
f 1/1/1 2/2/1 3/3/1
usemtl Back
f -4/-4/-1 -2/-2/-1 -1/-1/-1
)";

// Negative indices count back from the latest entry, so with four vertices -4, -2 and -1 mean 1, 3
// and 4. Corners 1 and 3 therefore recur with the same attributes, and six corners weld into four
// vertices.
TEST(RenderObjParserTest, ReadsFacesIntoTheEnginesHandedness) {
    const Mesh m = ObjParser::parse(kQuad, "models/quad.obj");
    ASSERT_EQ(m.problem(), "");
    EXPECT_EQ(m.triangleCount(), 2u);
    EXPECT_EQ(m.vertexCount(), 4u) << "corners shared by both faces are welded";
    ASSERT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(m.subMesh(1).firstIndex, 3u);
    // The file's normal +z (towards a right-handed viewer) becomes -z (towards ours), and the
    // winding still agrees with it.
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        // The quad lies at z = 0, so mirroring z leaves its positions alone. In file order the
        // first face's cross product is (1,0,0) x (1,1,0) = +z, so a negative z here proves the
        // corner order was reversed too.
        const Vec3 a = m.positions[m.indices[t]];
        const Vec3 face =
            glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a);
        EXPECT_LT(face.z, 0);
        EXPECT_EQ(m.normals[m.indices[t]], Vec3(0, 0, -1));
    }
    EXPECT_EQ(m.bounds().size(), Vec3(1, 1, 0));
}

TEST(RenderObjParserTest, FacesWithoutNormalsGetComputedOnes) {
    // The fan gives corners 1, 2, 3 and 1, 3, 4. The four points are not in one plane, but neither
    // triangle is degenerate, so both have a usable normal.
    const Mesh m = ObjParser::parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3 4\n", "fan.obj");
    EXPECT_EQ(m.triangleCount(), 2u) << "a quad is fanned";
    for (const Vec3& n : m.normals)
        EXPECT_NEAR(glm::length(n), 1, 1e-5);
}

TEST(RenderObjParserTest, ErrorsNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"v 0 0 0\nv 1 0 zero\n", "line 2"},
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\n\nf 1 2\n", "line 5"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/x 2 3\n", "line 4"},
        {"# nothing\n", ""},
    };
    for (const auto& [text, field] : cases) {
        try {
            ObjParser::parse(text, "models/bad.obj");
            // The non-fatal form lets the remaining cases run after one fails.
            ADD_FAILURE() << text;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), "models/bad.obj");
            EXPECT_EQ(e.field(), field) << e.what();
        }
    }
}

class RenderAssetsTest : public ::testing::Test {
  protected:
    // Both members exist before this body runs, so the engine is up and the temporary folder has a
    // path.
    RenderAssetsTest() { RenderAssets::current().setRoot(assets.root()); }
    Engine engine;
    test::TempAssets assets;
};

TEST_F(RenderAssetsTest, MeshesComeByPrimitiveNameOrFileAndAreShared) {
    RenderAssets& a = RenderAssets::current();
    // The height includes the rounded ends: the bounds measure 1.4, not 1.4 plus two radii.
    const auto capsule = a.mesh("primitive:capsule?radius=0.3&height=1.4");
    EXPECT_NEAR(capsule->bounds().size().y, 1.4f, 1e-5);
    EXPECT_EQ(a.mesh("primitive:capsule?radius=0.3&height=1.4"), capsule);
    assets.write("models/quad.obj", kQuad);
    EXPECT_EQ(a.mesh("models/quad.obj")->triangleCount(), 2u);
    EXPECT_THROW(a.mesh("models/missing.obj"), AssetError);
    EXPECT_THROW(a.mesh("primitive:teapot"), std::invalid_argument);
}

TEST_F(RenderAssetsTest, RenderTexturesComeFromCodeOrFiles) {
    RenderAssets& a = RenderAssets::current();
    const auto made = a.createRenderTexture("photo", 512, 256);
    EXPECT_EQ(a.renderTexture("photo"), made);
    EXPECT_FLOAT_EQ(made->aspect(), 2);
    EXPECT_EQ(a.texture("photo"), made) << "materials and images can show it";
    // Creating under a taken name resizes the existing texture, so holders of the earlier pointer
    // see the new width.
    a.createRenderTexture("photo", 64, 64);
    EXPECT_EQ(made->width(), 64);
    EXPECT_EQ(made->version(), 1u);

    assets.write("textures/pose.json", R"({"width": 300, "height": 400})");
    const auto read = a.renderTexture("textures/pose.json");
    EXPECT_EQ(read->name(), "textures/pose.json");
    EXPECT_EQ(read->height(), 400);
    EXPECT_TRUE(read->isRenderTexture());
    assets.write("textures/bad.json", R"({"width": 300, "height": 0})");
    try {
        a.renderTexture("textures/bad.json");
        ADD_FAILURE();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.field(), "height");
    }
}

}  // namespace
}  // namespace snoozle
