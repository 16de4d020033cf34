#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/render/ObjParser.hpp"

namespace snoozle {
namespace {

// The checkout's props, wherever the tests run from.
const std::filesystem::path kProps =
    std::filesystem::path(SNOOZLE_TEST_DIR) / ".." / "assets" / "props";

struct PropCase {
    const char* file;
    Vec3 size;  ///< metres, as the props script documents them
    int materials;
};

// Outward winding makes the signed volume of closed parts positive; an inside-out part would
// subtract its volume twice over and show as a hole in the renderer's culling.
double signedVolume(const Mesh& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                   c = m.positions[m.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

TEST(PropAssetsTest, ShippedPropsLoadSoundSizedAndOutwardFacing) {
    const PropCase cases[] = {{"bed.obj", {1.0f, 1.0f, 2.04f}, 4},
                              {"lamp.obj", {0.32f, 0.48f, 0.32f}, 4},
                              {"nightstand.obj", {0.45f, 0.5f, 0.45f}, 3},
                              {"teddy.obj", {0.27f, 0.39f, 0.2f}, 2}};
    for (const PropCase& c : cases) {
        SCOPED_TRACE(c.file);
        const Mesh mesh = ObjParser::load(kProps / c.file, c.file);
        EXPECT_EQ(mesh.problem(), "");
        EXPECT_EQ(mesh.subMeshCount(), c.materials);
        const Vec3 size = mesh.bounds().size();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(size[axis], c.size[axis], 0.03f) << "axis " << axis;
        EXPECT_GT(signedVolume(mesh), 0);
        EXPECT_NEAR(mesh.bounds().min.y, 0, 1e-3) << "props stand on their origin";
    }
}

}  // namespace
}  // namespace snoozle
