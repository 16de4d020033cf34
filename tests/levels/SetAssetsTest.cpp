// The level sets as levels use them (scripts/make-sets.py, docs/level-kit.md): every variant of
// assets/sets/index.json loads as a prefab without a problem, colours each sub-mesh of its meshes
// with a material that loads, lays its floor under the whole module, flat at y = 0 along the
// path, and keeps everything taller than a decal behind the path, so nothing stands between the
// camera and the sleeper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Scene.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/ObjParser.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace snoozle {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(SNOOZLE_TEST_DIR) / ".." / "assets";
constexpr float kHalfLength = 9;   // a module runs along x from -9 to 9
constexpr float kClearOfPath = 1;  // what stands taller than a decal stands at z 1 or more
constexpr float kDecal = 0.05f;

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

nlohmann::json setRows() {
    return readJson(kAssets / "sets" / "index.json")["sets"];
}

TEST(SetAssetsTest, EveryVariantLoadsAsAPrefabWithoutProblems) {
    nlohmann::json doc = {{"objects", nlohmann::json::array()}};
    for (const auto& row : setRows())
        doc["objects"].push_back({{"prefab", row["prefab"]}});
    Scene scene;
    SceneLoader loader(kAssets);
    EXPECT_TRUE(loader.loadJson(scene, doc, "sets"));
    for (const auto& p : loader.errors())
        ADD_FAILURE() << p.text();
    for (const auto& p : loader.warnings())
        ADD_FAILURE() << p.text();
}

void expectPart(const std::string& variant, const nlohmann::json& part, RenderAssets& assets) {
    const std::string name = part["name"];
    const std::string meshPath = part["components"][0]["mesh"];
    const auto& materials = part["components"][1]["materials"];
    const Mesh mesh = ObjParser::load(kAssets / meshPath, meshPath);
    EXPECT_EQ(mesh.subMeshCount(), int(materials.size())) << meshPath;
    for (const auto& m : materials)
        EXPECT_NO_THROW(assets.material(m.get<std::string>())) << m;
    if (name == "Floor") {
        // The walk itself is flat at y = 0 (the top of what lies under the path line z = 0);
        // kerbs and parapets stand behind it.
        float walk = -1;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                       c = mesh.positions[mesh.indices[i + 2]];
            if (std::min({a.z, b.z, c.z}) <= 0 && std::max({a.z, b.z, c.z}) >= 0)
                walk = std::max({walk, a.y, b.y, c.y});
        }
        EXPECT_NEAR(walk, 0, 0.02f) << meshPath;
        EXPECT_LE(mesh.bounds().min.x, -kHalfLength) << meshPath;
        EXPECT_GE(mesh.bounds().max.x, kHalfLength) << meshPath;
        EXPECT_LE(mesh.bounds().min.z, -6) << meshPath << ": the floor ends in the camera's view";
        return;
    }
    int inFront = 0;
    for (const Vec3& v : mesh.positions)
        inFront += v.y > kDecal && v.z < kClearOfPath;
    EXPECT_EQ(inFront, 0) << variant << " " << name << ": corners stand before the path";
}

TEST(SetAssetsTest, EveryPartIsColouredFloorsCarryTheModuleAndNothingStandsBeforeThePath) {
    RenderAssets assets;
    assets.setRoot(kAssets);
    for (const auto& row : setRows()) {
        const std::string variant = row["prefab"];
        const auto prefab = readJson(kAssets / variant);
        ASSERT_EQ(prefab["children"].size(), 3u) << variant;
        for (const auto& part : prefab["children"])
            expectPart(variant, part, assets);
    }
}

}  // namespace
}  // namespace snoozle
