/*
 * Checks how materials get from JSON files into renderers, who shares them and what happens when a
 * file is bad. The fixture writes its files to a temporary folder and points the current
 * RenderAssets at it, so short relative paths resolve there. Asking RenderAssets for a broken
 * material throws an AssetError, while a renderer whose slot names a missing file logs the problem
 * and yields null. Reading a renderer's shared material leaves sharing intact, whereas asking for
 * its own material swaps a private copy into the slot.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/render/RenderTestAssets.hpp"

namespace snoozle {
namespace {

class RenderMaterialTest : public ::testing::Test {
  protected:
    // Runs before each test body, so the root is set before a path is resolved. The texture file
    // has to exist, since a material naming a missing texture is refused, but its content is not
    // decoded here.
    RenderMaterialTest() {
        assets.write("materials/wood.json",
                     R"({"color": [0.8, 0.6, 0.4], "textures": {"_BaseMap": "textures/wood.png"},
                         "floats": {"_Smoothness": 0.25}, "flatShaded": true})");
        assets.write("textures/wood.png", "not really a png; the renderer reads pixels");
        RenderAssets::current().setRoot(assets.root());
    }
    // Every prop gets a slot of its own with the same path, so props share a material only because
    // the path resolves to one cached object.
    MeshRenderer& addProp(Scene& s, const std::string& name) {
        GameObject& go = s.createObject(name);
        go.addComponent<MeshFilter>().mesh = AssetSlot<const Mesh>("primitive:box");
        auto& r = go.addComponent<MeshRenderer>();
        r.materials = {AssetSlot<Material>("materials/wood.json")};
        return r;
    }

    Engine engine;
    test::TempAssets assets;
};

TEST_F(RenderMaterialTest, AssetFieldsAllArriveInTheMaterial) {
    auto m = RenderAssets::current().material("materials/wood.json");
    // The file gives three numbers; alpha is filled in as 1.
    EXPECT_EQ(m->color(), Vec4(0.8f, 0.6f, 0.4f, 1));
    ASSERT_NE(m->mainTexture(), nullptr);
    // The texture's name stays the path as written in the material, while its file is that path
    // under the assets root.
    EXPECT_EQ(m->mainTexture()->name(), "textures/wood.png");
    EXPECT_EQ(m->mainTexture()->file(), assets.root() / "textures/wood.png");
    EXPECT_FLOAT_EQ(m->getFloat("_Smoothness"), 0.25f);
    EXPECT_TRUE(m->flags().flatShaded);
    EXPECT_FALSE(m->flags().transparent);
    EXPECT_EQ(RenderAssets::current().material("materials/wood.json"), m) << "cached";
}

TEST_F(RenderMaterialTest, InstancingOnAccessLeavesTheSharedMaterialAlone) {
    Ref<MeshRenderer> a, b;
    engine.loadScene([&](Scene& s) {
        a = &addProp(s, "A");
        b = &addProp(s, "B");
    });
    engine.frame(1.0 / 60);
    // Read before material() is called: that call puts the copy in the slot, after which a's
    // sharedMaterial() no longer returns the common one.
    const auto shared = a->sharedMaterial();
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(b->sharedMaterial(), shared);

    const auto own = a->material();
    ASSERT_NE(own, shared);
    // Changes both a colour and a texture, so a copy that still shared either with its source
    // would show up in the checks on shared and on b.
    own->setColor(Vec4(1, 0, 0, 1));
    own->setTexture(Material::kBaseMap, nullptr);
    EXPECT_EQ(shared->color(), Vec4(0.8f, 0.6f, 0.4f, 1));
    EXPECT_NE(shared->mainTexture(), nullptr);
    EXPECT_EQ(b->sharedMaterial()->color(), Vec4(0.8f, 0.6f, 0.4f, 1));
    EXPECT_EQ(a->material(), own) << "the copy is made once";
    EXPECT_EQ(a->sharedMaterial(), own) << "the renderer now holds its copy";
    EXPECT_FLOAT_EQ(own->getFloat("_Smoothness"), 0.25f) << "the copy starts as the original";

    shared->setColor(Vec4(0, 0, 1, 1));
    EXPECT_EQ(b->sharedMaterial()->color(), Vec4(0, 0, 1, 1)) << "shared edits reach sharers";
    EXPECT_EQ(own->color(), Vec4(1, 0, 0, 1)) << "but not the copy";
}

TEST_F(RenderMaterialTest, CopiesShareTheMaterialUntilTheyAskForTheirOwn) {
    Ref<MeshRenderer> original;
    engine.loadScene([&](Scene& s) { original = &addProp(s, "Prop"); });
    engine.frame(1.0 / 60);
    const auto made = Material::withShader("Sprites/Default");
    original->setSharedMaterial(made);
    // The new object's renderer refers to the same material as the original. Its first material()
    // call then makes a copy, so the green goes there and made keeps its default white.
    GameObject& copy = engine.scene().instantiate(original->gameObject());
    auto* r = copy.getComponent<MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial(), made);
    r->material()->setColor(Vec4(0, 1, 0, 1));
    EXPECT_EQ(made->color(), Vec4(1));
    EXPECT_TRUE(made->flags().transparent && made->flags().unlit && made->flags().doubleSided);
}

TEST_F(RenderMaterialTest, BadMaterialFilesNameTheFileAndTheField) {
    // The field is a dotted path to the faulty entry, or empty when the file as a whole is at
    // fault.
    struct Case {
        const char* text;
        const char* field;
        const char* reason;
    };
    // Entries count from 0, so the "x" in [1, "x", 0] is entry 1. Columns count from 1: the
    // cut-off text in the last case is 10 characters long, so the parser gives up at column 11,
    // just past its end.
    const Case cases[] = {
        {R"({"color": [1, 0]})", "color", "3 or 4 numbers"},
        {R"({"color": [1, "x", 0]})", "color", "entry 1"},
        {R"({"shader": "glass"})", "shader", "unknown shader 'glass'"},
        {R"({"textures": {"_BaseMap": "textures/missing.png"}})", "textures._BaseMap",
         "missing.png"},
        {R"({"textures": {"_BaseMap": 3}})", "textures._BaseMap", "texture path"},
        {R"({"transparent": "yes"})", "transparent", "true or false"},
        {R"({"colour": [1, 1, 1]})", "colour", "unknown field"},
        {R"({"floats": {"_Dilation": "big"}})", "floats._Dilation", "a number"},
        {R"([1, 2])", "", "one JSON object"},
        {R"({"color": )", "", "malformed JSON at line 1, column 11"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case has its own file name, so none can be answered by what was loaded for another.
        const std::string path = "materials/bad" + std::to_string(n++) + ".json";
        SCOPED_TRACE(c.text);
        assets.write(path, c.text);
        try {
            RenderAssets::current().material(path);
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), path);
            EXPECT_EQ(e.field(), c.field);
            const std::string what = e.what();
            // Searching backwards from position 0 can only match at the very start, so this checks
            // that the message begins with the path.
            EXPECT_EQ(what.rfind(path + ": ", 0), 0u) << what;
            // With an empty field there is no name to look for, so only the file and the reason
            // are checked.
            if (*c.field) {
                EXPECT_NE(what.find(std::string("field '") + c.field + "'"), std::string::npos)
                    << what;
            }
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
    EXPECT_THROW(RenderAssets::current().material("materials/none.json"), AssetError);
}

TEST_F(RenderMaterialTest, AMissingMaterialIsReportedOnceAndLeavesTheSlotEmpty) {
    std::vector<std::string> lines;
    // Logging is process-wide, so the earlier setting is kept and put back below.
    const bool logging = Log::enabled();
    Log::setEnabled(true);
    Log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    Ref<MeshRenderer> r, other;
    engine.loadScene([&](Scene& s) {
        r = &addProp(s, "Prop");
        r->materials = {AssetSlot<Material>("materials/gone.json")};
        other = &addProp(s, "OtherProp");
        // Two renderers name the same missing file and are asked three times in total, yet one
        // line must be logged.
        other->materials = r->materials;
    });
    engine.frame(1.0 / 60);
    EXPECT_EQ(r->sharedMaterial(), nullptr);
    EXPECT_EQ(r->material(), nullptr);
    EXPECT_EQ(other->sharedMaterial(), nullptr);
    // The sink holds a reference to the local lines, so it has to be removed before the test
    // returns. The checks above are EXPECTs, which do not return early; the ASSERT comes only
    // after the clean-up.
    Log::setSink({});
    Log::setEnabled(logging);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("materials/gone.json"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace snoozle
