/*
 * Builds character models from small JSON descriptions and checks the resulting mesh: sub-mesh
 * order, bone weights, bind poses and blend shape deltas. The fixture writes a two-bone skeleton
 * into a temporary folder, and a lookup function turns the file names inside a model into paths
 * there. Some tests parse JSON held in memory, while the error cases load a model file through the
 * same lookup and compare the message. One test poses a built mesh in a running engine, another
 * loads it through the asset cache, and the last walks the character models in the assets folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/PartModel.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/render/RenderTestAssets.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace snoozle {
namespace {

using json = nlohmann::json;

// The macro's path must have no trailing slash: the parent of "x/tests" is "x", but the parent of
// "x/tests/" is "x/tests", which would give the wrong assets folder.
const std::filesystem::path kAssets =
    std::filesystem::path(SNOOZLE_TEST_DIR).parent_path() / "assets";

// Two bones: a root at y = 1 and a child 0.5 above it, turned 90 degrees about y.
const char* kSkeleton = R"({"bones": [
    {"name": "Root", "position": [0, 1, 0]},
    {"name": "Tip", "parent": "Root", "position": [0, 0.5, 0], "rotation": [0, 90, 0]}]})";

// A unit box on the root and a small box on the tip, offset along the tip's own x.
json twoParts() {
    // The dot is listed before the trunk although its slot comes second, so a builder that kept
    // the list order instead of the slot order would be caught.
    return json::parse(R"({
        "skeleton": "skeleton.json",
        "slots": ["body", "face"],
        "parts": [
            {"name": "dot", "mesh": "primitive:box?size=0.1", "bone": "Tip", "slot": "face",
             "position": [0.2, 0, 0]},
            {"name": "trunk", "mesh": "primitive:box", "bone": "Root", "slot": "body",
             "scale": [1, 2, 1]}],
        "blendShapes": [
            {"name": "Grow", "parts": {"dot": {"scale": 3}}},
            {"name": "Lift", "parts": {"dot": {"offset": [0, 0.1, 0]}, "trunk": {"bend": 1}}}]})");
}

class PartModelTest : public ::testing::Test {
  protected:
    // The test framework constructs a fresh fixture for each test, so the skeleton exists before
    // any test body parses a model that names it.
    PartModelTest() { files.write("skeleton.json", kSkeleton); }
    // The returned function captures this fixture, so it must not outlive the test that asked for
    // it.
    PartModel::FileLookup lookup() const {
        return [this](const std::string& p) { return files.root() / p; };
    }
    // The model comes from memory under the given name, while the skeleton and included files it
    // names are still found through the lookup.
    PartModel parse(const json& j, const std::string& file = "model.json") const {
        return PartModel::parse(j, file, lookup());
    }
    test::TempAssets files;
};

// Slot "body" is first, so the trunk fills indices 0 to 35 and the dot 36 to 71. Changing the
// fixture's slot order moves both ranges.
TEST_F(PartModelTest, PartsSitOnTheirBonesInSlotOrderFullyWeighted) {
    const PartModel m = parse(twoParts());
    EXPECT_EQ(m.boneNames, (std::vector<std::string>{"Root", "Tip"}));
    EXPECT_EQ(m.slots, (std::vector<std::string>{"body", "face"}));
    EXPECT_EQ(m.shapeNames, (std::vector<std::string>{"Grow", "Lift"}));
    ASSERT_EQ(m.mesh.subMeshCount(), 2);
    const SubMesh body = m.mesh.subMesh(0), face = m.mesh.subMesh(1);
    EXPECT_EQ(body.firstIndex, 0u);
    EXPECT_EQ(body.indexCount, 36u);  // the box's 12 triangles
    EXPECT_EQ(face.firstIndex, 36u);
    EXPECT_EQ(face.indexCount, 36u);
    // This has to stop the test on failure, because the loops below use vertex numbers to index
    // the weights.
    ASSERT_EQ(m.mesh.boneWeights.size(), m.mesh.vertexCount());
    for (uint32_t i = 0; i < body.indexCount; ++i) {
        // A sub-mesh is a range of indices, not of vertices, so the weight is reached through the
        // index buffer.
        const BoneWeight& w = m.mesh.boneWeights[m.mesh.indices[i]];
        EXPECT_EQ(w.bone[0], 0);
        EXPECT_EQ(w.weight[0], 1);
    }
    // The tip's box is 0.2 along the tip's x, which the tip's turn points along world -z.
    const Bounds dot = [&] {
        // The checks inside this lambda are the non-fatal kind because a fatal one returns without
        // a value and so does not compile in a function that returns something.
        Bounds b;
        for (uint32_t i = face.firstIndex; i < face.firstIndex + face.indexCount; ++i) {
            EXPECT_EQ(m.mesh.boneWeights[m.mesh.indices[i]].bone[0], 1);
            b.encapsulate(m.mesh.positions[m.mesh.indices[i]]);
        }
        return b;
    }();
    // The tip's origin is at y = 1 + 0.5 = 1.5, and turning (0.2, 0, 0) by 90 degrees about y
    // gives (0, 0, -0.2).
    EXPECT_TRUE(math::approx(dot.center(), Vec3(0, 1.5f, -0.2f))) << dot.center().z;
    EXPECT_NEAR(m.mesh.bounds().max.y, 2.0f, 1e-5f);  // the trunk: 2 m tall around y = 1
    // A bind pose takes model space to its bone's own space, so the dot's centre must come back as
    // the position written in the JSON, (0.2, 0, 0).
    ASSERT_EQ(m.mesh.bindPoses.size(), 2u);
    EXPECT_TRUE(
        math::approx(Vec3(m.mesh.bindPoses[1] * Vec4(0, 1.5f, -0.2f, 1)), Vec3(0.2f, 0, 0)));
}

// Rebuilds the skeleton as scene objects, first in the rest pose and then with the tip moved, to
// show that skinning carries a part along without stretching it.
TEST_F(PartModelTest, SkinnedPartsFollowTheirBonesRigidly) {
    auto mesh = std::make_shared<const Mesh>(parse(twoParts()).mesh);
    Engine engine;
    SkinnedMeshRenderer* skin = nullptr;
    Transform* tip = nullptr;
    engine.loadScene([&](Scene& s) {
        Transform& root = s.createObject("Root").transform();
        root.setLocalPosition({0, 1, 0});
        tip = &s.createObject("Tip", &root).transform();
        tip->setLocalPosition({0, 0.5f, 0});
        tip->setLocalRotation(math::euler(0, 90, 0));
        skin = &s.createObject("Skin").addComponent<SkinnedMeshRenderer>();
        skin->setMesh(mesh);
        // The order must match the model's boneNames, since the vertex weights refer to bones by
        // number: 0 is the root and 1 the tip.
        skin->bones = {Ref<Transform>(root), Ref<Transform>(tip)};
    });
    engine.frame(1.0 / 60);
    // With the bones where the skeleton puts them, each bone's matrix cancels its bind pose, so
    // the posed vertices must equal the mesh's own.
    skin->updatePose();
    for (size_t v = 0; v < mesh->vertexCount(); ++v)
        ASSERT_TRUE(math::approx(skin->posedPositions()[v], mesh->positions[v])) << v;
    // The tip now stands at (0, 1.5, 1) with no turn, so the dot's 0.2 offset lies along world x
    // and its centre lands on (0.2, 1.5, 1).
    tip->setLocalPosition({0, 0.5f, 1});
    tip->setLocalRotation(math::euler(0, 0, 0));
    skin->updatePose();
    const SubMesh face = mesh->subMesh(1);
    Bounds moved;
    for (uint32_t i = face.firstIndex; i < face.firstIndex + face.indexCount; ++i)
        moved.encapsulate(skin->posedPositions()[mesh->indices[i]]);
    EXPECT_TRUE(math::approx(moved.center(), Vec3(0.2f, 1.5f, 1))) << moved.center().x;
    // An unchanged width of 0.1 shows the dot was moved as a rigid body.
    EXPECT_NEAR(moved.size().x, 0.1f, 1e-5f);
    // The first index belongs to sub-mesh 0, the trunk, which hangs on the root and so must stay
    // put when the tip moves.
    const uint32_t trunkVertex = mesh->indices[0];
    EXPECT_TRUE(math::approx(skin->posedPositions()[trunkVertex], mesh->positions[trunkVertex]));
}

// Deltas are stored for the whole mesh, so the vertices of parts a shape does not name must hold
// zero. The bone number tells the two parts apart, as the dot alone is on bone 1.
TEST_F(PartModelTest, BlendShapesScaleBendAndMoveNamedPartsOnly) {
    const PartModel m = parse(twoParts());
    ASSERT_EQ(m.mesh.blendShapes.size(), 2u);
    const BlendShape& grow = m.mesh.blendShapes[0];
    const BlendShape& lift = m.mesh.blendShapes[1];
    // Scaling is about this point and not the model's origin: a corner 0.05 from it along an axis
    // ends 0.15 away, a delta of 0.1.
    const Vec3 dotCentre(0, 1.5f, -0.2f);
    for (size_t v = 0; v < m.mesh.vertexCount(); ++v) {
        const Vec3 p = m.mesh.positions[v];
        if (m.mesh.boneWeights[v].bone[0] == 1) {
            // Grow triples the dot about its own centre; Lift raises it by 0.1.
            EXPECT_TRUE(
                math::approx(p + grow.deltaPositions[v] - dotCentre, (p - dotCentre) * 3.0f));
            EXPECT_TRUE(math::approx(lift.deltaPositions[v], Vec3(0, 0.1f, 0)));
        } else {
            // The trunk is centred on x = 0, so p.x is already the distance from its centre. At a
            // side the lift is 0.5 * 0.5 = 0.25, not multiplied by the trunk's y scale of 2.
            EXPECT_EQ(grow.deltaPositions[v], Vec3(0));
            // Bend 1 lifts the trunk by x^2 about its centre (x is 0.5 at its sides).
            EXPECT_NEAR(lift.deltaPositions[v].y, p.x * p.x, 1e-5f);
            EXPECT_EQ(lift.deltaPositions[v].x, 0);
        }
    }
}

// Included parts come before the includer's own, but the includer's slot list sets the sub-mesh
// order. A shape name found in both files becomes one shape: "Grow" keeps its effect on the dot
// and gains the hat.
TEST_F(PartModelTest, IncludedModelsAddPartsAndShapesUnderTheIncludersSlots) {
    files.write("base.json", twoParts().dump());
    const PartModel m = parse(json::parse(R"({
        "skeleton": "skeleton.json", "slots": ["face", "body", "hat"], "include": ["base.json"],
        "parts": [{"name": "hat", "mesh": "primitive:sphere?segments=8&rings=4", "bone": "Tip",
                   "slot": "hat"}],
        "blendShapes": [{"name": "Grow", "parts": {"hat": {"scale": 2}}},
                        {"name": "Tilt", "parts": {"hat": {"bend": 2}}}]})"));
    EXPECT_EQ(m.partNames, (std::vector<std::string>{"dot", "trunk", "hat"}));
    EXPECT_EQ(m.shapeNames, (std::vector<std::string>{"Grow", "Lift", "Tilt"}));
    ASSERT_EQ(m.mesh.subMeshCount(), 3);
    EXPECT_EQ(m.mesh.subMesh(0).indexCount, 36u);  // "face": the dot now comes first
    EXPECT_EQ(m.mesh.subMesh(1).indexCount, 36u);
    EXPECT_GT(m.mesh.subMesh(2).indexCount, 0u);
    // Counts the vertices that "Grow" moves. A vertex lying exactly at its part's scaling centre
    // would have a zero delta, but the dot and the hat have their vertices on the surface.
    size_t grown = 0;
    for (const Vec3& d : m.mesh.blendShapes[0].deltaPositions)
        grown += glm::length(d) > 0 ? 1 : 0;
    EXPECT_EQ(grown, m.mesh.vertexCount() - 24);  // all but the trunk's 24 box vertices
}

struct BadModel {
    std::string name;
    std::string model;    // the file "model.json"
    std::string message;  // how the error starts
};

// The test framework finds this by argument-dependent lookup, so it must stay in the namespace of
// BadModel. With it, reports show the case name.
void PrintTo(const BadModel& c, std::ostream* os) {
    *os << c.name;
}

// Inherits the fixture's constructor work, so a case that names skeleton.json finds a valid one.
class PartModelErrors : public PartModelTest, public ::testing::WithParamInterface<BadModel> {};

// All helper files are written for each case, and those the case's model does not include have no
// effect on it. The model goes through load, so it is read from disk like its includes.
TEST_P(PartModelErrors, NameTheFileAndTheField) {
    files.write("loop-a.json", R"({"include": ["loop-b.json"]})");
    files.write("loop-b.json", R"({"include": ["loop-a.json"]})");
    files.write("bad-part.json", R"({"parts": [{"mesh": "primitive:box", "bone": "Root"}]})");
    files.write("model.json", GetParam().model);
    try {
        PartModel::load("model.json", lookup());
        FAIL() << "no error";
    } catch (const AssetError& e) {
        // Compares the start of the message because the missing-file case ends at an open bracket,
        // after which the reason may vary. Another exception type is not caught here and fails the
        // test.
        EXPECT_TRUE(std::string(e.what()).starts_with(GetParam().message)) << e.what();
    }
}

// Has no opening brace and ends in a comma, so a case puts "{" in front and must add at least one
// more field before closing.
const std::string kHead = R"("skeleton": "skeleton.json", "slots": ["a"], )";

// Errors are expected under the file that holds the faulty field, even when another file included
// it. In the cycle case model.json leads to loop-a.json and then loop-b.json, whose first include
// closes the loop, so loop-b.json is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartModelErrors,
    ::testing::Values(
        BadModel{"NoSkeleton", R"({"slots": ["a"], "parts": []})",
                 "model.json: field 'skeleton': a model needs a skeleton"},
        BadModel{"MissingSkeletonFile", R"({"skeleton": "none.json", "slots": ["a"]})",
                 "none.json: cannot be read ("},
        BadModel{"UnknownKey", "{" + kHead + R"("colour": 1})",
                 "model.json: field 'colour': unknown field"},
        BadModel{
            "UnknownBone",
            "{" + kHead + R"("parts": [{"mesh": "primitive:box", "bone": "Hed", "slot": "a"}]})",
            "model.json: field 'parts[0].bone': no bone \"Hed\" in the skeleton"},
        BadModel{
            "UnknownSlot",
            "{" + kHead + R"("parts": [{"mesh": "primitive:box", "bone": "Root", "slot": "b"}]})",
            "model.json: field 'parts[0].slot': no slot \"b\" in the model's slots"},
        BadModel{"NotAPrimitive",
                 "{" + kHead + R"("parts": [{"mesh": "cube.obj", "bone": "Root", "slot": "a"}]})",
                 "model.json: field 'parts[0].mesh': expected \"primitive:<shape>[?key=value&...]\""
                 ", got \"cube.obj\""},
        BadModel{"ZeroScale",
                 "{" + kHead +
                     R"("parts": [{"mesh": "primitive:box", "bone": "Root", "slot": "a",
                                   "scale": [1, 0, 1]}]})",
                 "model.json: field 'parts[0].scale': scale factors must be above zero"},
        BadModel{"ShapeOfNoPart",
                 "{" + kHead +
                     R"("parts": [{"mesh": "primitive:box", "bone": "Root", "slot": "a"}],
                        "blendShapes": [{"name": "S", "parts": {"lid": {"bend": 1}}}]})",
                 "model.json: field 'blendShapes[0].parts.lid': no part named \"lid\""},
        BadModel{
            "BadDeform",
            "{" + kHead +
                R"("parts": [{"name": "p", "mesh": "primitive:box", "bone": "Root",
                                   "slot": "a"}],
                        "blendShapes": [{"name": "S", "parts": {"p": {"bend": "lots"}}}]})",
            "model.json: field 'blendShapes[0].parts.p.bend': expected a number, got \"lots\""},
        BadModel{"IncludeCycle", "{" + kHead + R"("include": ["loop-a.json"]})",
                 "loop-b.json: field 'include[0]': includes itself: model.json -> loop-a.json -> "
                 "loop-b.json -> loop-a.json"},
        BadModel{"ErrorInAnIncludedFile", "{" + kHead + R"("include": ["bad-part.json"]})",
                 "bad-part.json: field 'parts[0].slot': expected a non-empty string, got null"},
        BadModel{"NoParts", "{" + kHead + R"("parts": []})",
                 "model.json: field 'parts': a model needs at least one part"}));

// A bone's parent must appear earlier in the list. The message names twice.json although the model
// was parsed as model.json, and it comes before any complaint about the model having no parts.
TEST_F(PartModelTest, SkeletonErrorsNameTheSkeletonFile) {
    files.write("twice.json", R"({"bones": [{"name": "A"}, {"name": "B", "parent": "C"}]})");
    try {
        parse(json::parse(R"({"skeleton": "twice.json", "slots": ["a"]})"));
        FAIL() << "no error";
    } catch (const AssetError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "twice.json: field 'bones[1].parent': no earlier bone \"C\"");
    }
}

TEST_F(PartModelTest, RenderAssetsLoadPartModelsAsMeshesOnce) {
    files.write("models/skeleton.json", kSkeleton);
    json j = twoParts();
    // The path is given from the asset root, not from the model's own folder, although both files
    // lie in "models".
    j["skeleton"] = "models/skeleton.json";
    files.write("models/m.json", j.dump());
    Engine engine;
    RenderAssets& assets = RenderAssets::current();
    assets.setRoot(files.root());
    const auto mesh = assets.mesh("models/m.json");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, "models/m.json");
    EXPECT_EQ(mesh->blendShapeIndex("Lift"), 1);
    // Compares shared pointers, so an equal mesh built a second time would fail.
    EXPECT_EQ(assets.mesh("models/m.json"), mesh);
    EXPECT_THROW(assets.mesh("models/none.json"), AssetError);
}

// The game's character models: each builds, binds the one skeleton in the same bone order,
// and the face carries the mouth and eye shapes at the indices the speech moods use.
TEST(PartModelAssetsTest, CharacterModelsBuildOnTheSharedSkeleton) {
    const auto lookup = [](const std::string& p) { return kAssets / p; };
    const PartModel face = PartModel::load("models/character/Face.json", lookup);
    // The list order is the index order, so "Sad" is 0 and "EyesClosed" is 6. Inserting a name
    // shifts those after it.
    EXPECT_EQ(face.shapeNames, (std::vector<std::string>{"Sad", "Smile", "Surprised", "Grit",
                                                         "MouthOpen", "BrowsUp", "EyesClosed"}));
    int models = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(kAssets / "models" / "character")) {
        const std::string rel = std::filesystem::relative(entry.path(), kAssets).string();
        // Skeleton files share the folder but describe bones, so loading them as models would
        // fail.
        if (entry.path().extension() != ".json" || rel.ends_with("Skeleton.json")) continue;
        const PartModel m = PartModel::load(rel, lookup);
        EXPECT_EQ(m.boneNames, face.boneNames) << rel;
        EXPECT_EQ(m.mesh.problem(), "") << rel;
        EXPECT_LT(m.mesh.vertexCount(), 12000u) << rel;
        ++models;
    }
    // Keeps the loop from passing without having checked much, for instance after the models are
    // moved elsewhere.
    EXPECT_GE(models, 10);
}

}  // namespace
}  // namespace snoozle
