/*
 * Loads scene text through SceneLoader and checks that render components receive the values
 * written in it. The first test covers a full scene with meshes, an outline, a skinned body and a
 * particle effect, then reads the fields back object by object. The second feeds in one bad
 * component at a time and checks that the load fails with an error naming the field.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Outline.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace snoozle {
namespace {

// The order of the objects matters, because the test picks them by root index: 0 is the pillow, 1
// the body and 2 the confetti.
constexpr const char* kScene = R"({"objects": [
  {"name": "Pillow", "components": [
    {"type": "MeshFilter", "mesh": "primitive:roundedBox?size=0.6,0.2,0.4&radius=0.08"},
    {"type": "MeshRenderer", "materials": ["materials/missing.json"], "castShadows": false},
    {"type": "Outline", "color": [0, 1, 0, 1], "width": 3}]},
  {"name": "Body", "children": [{"name": "Hip"}], "components": [
    {"type": "SkinnedMeshRenderer", "mesh": "models/body.obj", "bones": ["Body/Hip"],
     "rootBone": "Body/Hip", "blendShapeWeights": [0, 40]}]},
  {"name": "Confetti", "components": [
    {"type": "ParticleSystem", "shape": "sphere", "simulationSpace": "world",
     "startSpeed": [2, 4], "startSize": 0.05, "startColor": [[1, 0, 0, 1], [0, 0, 1, 1]],
     "bursts": [{"time": 0, "count": 40}], "rateOverTime": 0,
     "colorOverLifetime": [[0, 1, 1, 1, 1], [1, 1, 1, 1, 0]], "sizeOverLifetime": [[0, 1], [1, 0.2]]}]}
]})";

TEST(RenderSceneFieldsTest, SceneFilesSetEveryRenderField) {
    Engine engine;
    Scene scene;
    SceneLoader loader(".");
    // The load succeeds although two named asset files are not found; those are warnings, while
    // errors are kept for values that cannot be read.
    ASSERT_TRUE(loader.loadText(scene, kScene, "props.json"))
        << (loader.errors().empty() ? "" : loader.errors().front().text());
    std::string warnings;
    for (const auto& w : loader.warnings())
        warnings += w.text() + "\n";
    EXPECT_NE(warnings.find("materials/missing.json"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("models/body.obj"), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("primitive:"), std::string::npos) << "generated meshes are no files";

    GameObject& pillow = *scene.roots()[0];
    EXPECT_EQ(pillow.getComponent<MeshFilter>()->mesh.path,
              "primitive:roundedBox?size=0.6,0.2,0.4&radius=0.08");
    // The mesh is generated from the spec in the path, so its depth is the third size value.
    EXPECT_NEAR(pillow.getComponent<MeshFilter>()->sharedMesh()->bounds().size().z, 0.4f, 1e-5);
    auto* r = pillow.getComponent<MeshRenderer>();
    ASSERT_EQ(r->materialCount(), 1);
    EXPECT_EQ(r->materials[0].path, "materials/missing.json");
    EXPECT_FALSE(r->castShadows);
    EXPECT_FLOAT_EQ(pillow.getComponent<Outline>()->width, 3);

    auto* skin = scene.roots()[1]->getComponent<SkinnedMeshRenderer>();
    ASSERT_EQ(skin->bones.size(), 1u);
    // The text names a bone by its path from the root object. It has to resolve to the very
    // transform of the child, hence the comparison of addresses.
    EXPECT_EQ(skin->bones[0].get(), &scene.roots()[1]->transform().child(0));
    EXPECT_EQ(skin->rootBone.get(), skin->bones[0].get());
    EXPECT_FLOAT_EQ(skin->blendShapeWeight(1), 40);

    auto* ps = scene.roots()[2]->getComponent<ParticleSystem>();
    EXPECT_EQ(ps->shape, EmitterShape::Sphere);
    EXPECT_EQ(ps->simulationSpace, SimulationSpace::World);
    // A pair in the text sets the two ends of a range, and the single number given for startSize
    // fills the range too.
    EXPECT_FLOAT_EQ(ps->startSpeed.max, 4);
    EXPECT_FLOAT_EQ(ps->startSize.min, 0.05f);
    EXPECT_EQ(ps->startColor.max, Vec4(0, 0, 1, 1));
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_EQ(ps->bursts[0].count, 40);
    // Each key is a time followed by its value. Alpha runs from 1 at time 0 to 0 at time 1, so
    // halfway it is 0.5.
    EXPECT_FLOAT_EQ(ps->colorOverLifetime.evaluate(0.5f).w, 0.5f);
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.evaluate(1), 0.2f);
}

TEST(RenderSceneFieldsTest, BadValuesAreSceneErrors) {
    // In order: an unknown shape name, three numbers where a range takes at most two, a burst
    // without its count, and a number in place of a mesh path.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "ParticleSystem", "shape": "donut"})", "shape"},
        {R"({"type": "ParticleSystem", "startSpeed": [1, 2, 3]})", "startSpeed"},
        {R"({"type": "ParticleSystem", "bursts": [{"time": 1}]})", "bursts"},
        {R"({"type": "MeshFilter", "mesh": 3})", "mesh"},
    };
    for (const auto& [component, field] : cases) {
        // A fresh scene and loader for each row, so that errors()[0] belongs to the current case.
        Scene scene;
        SceneLoader loader(".");
        const std::string text =
            std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}";
        EXPECT_FALSE(loader.loadText(scene, text, "bad.json")) << component;
        ASSERT_FALSE(loader.errors().empty()) << component;
        EXPECT_NE(loader.errors()[0].jsonPath.find(field), std::string::npos)
            << loader.errors()[0].text();
        EXPECT_NE(loader.errors()[0].message.find("expected"), std::string::npos)
            << loader.errors()[0].text();
    }
}

}  // namespace
}  // namespace snoozle
