/*
 * Checks generated meshes by geometry instead of by stored vertex lists. Closed shapes go through
 * one table of meshes and expected bounds, and each is tested for validity, a watertight surface,
 * outward faces, sensible normals and uvs, and size. Round shapes and the plane get further checks
 * of their own. The last test covers the text form of a primitive, a name with optional
 * parameters, and the messages for specs that cannot be built.
 */
#include "platform/render/MeshPrimitives.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

namespace snoozle {
namespace {

using Key = std::tuple<long, long, long>;

// Welds vertices by position, so seams (duplicated for uvs and hard edges) count as joined.
Key keyOf(const Vec3& p) {
    // Rounds to a grid of 0.0001, so 0.50001 and 0.5 give the same key and small float differences
    // between duplicated vertices do not open a seam.
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Closed and consistently wound: every directed welded edge occurs once and its reverse once.
std::string closedProblem(const Mesh& m) {
    // The key is an ordered pair, so a to b and b to a are counted separately. Returns an empty
    // string when the mesh is sound, otherwise the first problem met.
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const Key a = keyOf(m.positions[m.indices[t + e]]);
            // The modulo closes the triangle: corners 0 to 1, 1 to 2, then 2 back to 0.
            const Key b = keyOf(m.positions[m.indices[t + (e + 1) % 3]]);
            if (a == b) return "degenerate edge";
            ++edges[{a, b}];
        }
    // A mesh turned entirely inside out would pass as well, since its edges still pair up; the
    // caller tests the facing separately.
    for (const auto& [edge, count] : edges) {
        if (count != 1) return "an edge is used twice in one direction";
        if (!edges.contains({edge.second, edge.first})) return "an open edge";
    }
    return {};
}

struct PrimitiveCase {
    const char* name;
    Mesh mesh;
    Vec3 min;
    Vec3 max;
};

// Capsule height includes the caps: 1.8 gives a top at 0.9. Two rows sit at a limit: a box whose
// radius is half its side, leaving no flat faces, and a capsule as tall as its diameter, leaving
// no straight middle.
std::vector<PrimitiveCase> closedCases() {
    return {
        {"box", MeshPrimitives::box(Vec3(1, 2, 3)), Vec3(-0.5f, -1, -1.5f), Vec3(0.5f, 1, 1.5f)},
        {"roundedBox", MeshPrimitives::roundedBox(Vec3(1, 0.6f, 0.4f), 0.15f, 4),
         Vec3(-0.5f, -0.3f, -0.2f), Vec3(0.5f, 0.3f, 0.2f)},
        {"roundedBoxFullRadius", MeshPrimitives::roundedBox(Vec3(1), 0.5f, 3), Vec3(-0.5f),
         Vec3(0.5f)},
        {"sphere", MeshPrimitives::sphere(0.7f, 20, 12), Vec3(-0.7f), Vec3(0.7f)},
        {"capsule", MeshPrimitives::capsule(0.4f, 1.8f, 16, 6), Vec3(-0.4f, -0.9f, -0.4f),
         Vec3(0.4f, 0.9f, 0.4f)},
        {"capsuleAllCaps", MeshPrimitives::capsule(0.5f, 1.0f, 12, 4), Vec3(-0.5f), Vec3(0.5f)},
        {"cylinder", MeshPrimitives::cylinder(0.3f, 1.2f, 16), Vec3(-0.3f, -0.6f, -0.3f),
         Vec3(0.3f, 0.6f, 0.3f)},
    };
}

TEST(RenderPrimitivesTest, ClosedShapesAreSoundWatertightOutwardAndBounded) {
    for (const PrimitiveCase& c : closedCases()) {
        SCOPED_TRACE(c.name);
        const Mesh& m = c.mesh;
        // Has to stop the test on failure, because the loops below use the indices without
        // checking them.
        ASSERT_EQ(m.problem(), "");
        ASSERT_GT(m.triangleCount(), 0u);
        EXPECT_EQ(closedProblem(m), "");
        // Every shape is convex around the origin, so an outward face points away from it.
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                       c3 = m.positions[m.indices[t + 2]];
            // The winding order decides the sign of the cross product, so this catches triangles
            // listed the wrong way round.
            const Vec3 face = glm::normalize(glm::cross(b - a, c3 - a));
            ASSERT_GT(glm::dot(face, (a + b + c3) / 3.0f), 0) << "triangle " << t / 3;
            // Smooth normals may lean away from the flat face, but a cosine above 0.2 keeps them
            // within about 78 degrees of it.
            for (std::size_t k = 0; k < 3; ++k)
                ASSERT_GT(glm::dot(face, m.normals[m.indices[t + k]]), 0.2f)
                    << "triangle " << t / 3;
        }
        for (std::size_t v = 0; v < m.vertexCount(); ++v) {
            ASSERT_NEAR(glm::length(m.normals[v]), 1, 1e-4);
            ASSERT_TRUE(m.uvs[v].x >= 0 && m.uvs[v].x <= 1 && m.uvs[v].y >= 0 && m.uvs[v].y <= 1);
        }
        EXPECT_NEAR(glm::length(m.bounds().min - c.min), 0, 1e-4);
        EXPECT_NEAR(glm::length(m.bounds().max - c.max), 0, 1e-4);
    }
}

TEST(RenderPrimitivesTest, RoundShapesKeepTheirSurfaceDistance) {
    // Sphere points lie on the radius; capsule points lie at the radius from its axis segment.
    const Mesh s = MeshPrimitives::sphere(0.7f);
    for (const Vec3& p : s.positions)
        ASSERT_NEAR(glm::length(p), 0.7f, 1e-4);
    const Mesh c = MeshPrimitives::capsule(0.4f, 1.8f);
    for (const Vec3& p : c.positions) {
        // The axis segment is half the height less the radius: 0.9 - 0.4 = 0.5. The top point at y
        // = 0.9 clamps to 0.5 and so lies 0.4 away, while points on the side keep their own y.
        const Vec3 onAxis(0, math::clamp(p.y, -0.5f, 0.5f), 0);
        ASSERT_NEAR(glm::length(p - onAxis), 0.4f, 1e-4);
    }
}

TEST(RenderPrimitivesTest, PlaneFacesUpWithinItsSize) {
    const Mesh p = MeshPrimitives::plane(Vec2(4, 2), 3);
    ASSERT_EQ(p.problem(), "");
    // Three segments each way make 9 squares of two triangles.
    EXPECT_EQ(p.triangleCount(), 18u);
    for (const Vec3& n : p.normals)
        EXPECT_EQ(n, Vec3(0, 1, 0));
    for (std::size_t t = 0; t < p.indices.size(); t += 3) {
        const Vec3 a = p.positions[p.indices[t]];
        const Vec3 face =
            glm::cross(p.positions[p.indices[t + 1]] - a, p.positions[p.indices[t + 2]] - a);
        // The normals are stored data, so the winding is checked separately; only the sign
        // matters, and the cross product is left unnormalized.
        EXPECT_GT(face.y, 0);
    }
    EXPECT_NEAR(glm::length(p.bounds().min - Vec3(-2, 0, -1)), 0, 1e-5);
    EXPECT_NEAR(glm::length(p.bounds().max - Vec3(2, 0, 1)), 0, 1e-5);
}

TEST(RenderPrimitivesTest, SpecsBuildTheNamedShapeWithItsParameters) {
    const Mesh m = MeshPrimitives::fromName("roundedBox?size=1,0.6,0.4&radius=0.1&segments=2");
    EXPECT_EQ(m.name, "primitive:roundedBox?size=1,0.6,0.4&radius=0.1&segments=2");
    EXPECT_NEAR(m.bounds().size().y, 0.6f, 1e-5);
    EXPECT_NEAR(MeshPrimitives::fromName("capsule?height=3&radius=0.2").bounds().size().y, 3, 1e-5);
    EXPECT_NEAR(MeshPrimitives::fromName("sphere").bounds().size().x, 1, 1e-5);

    // One row per kind of mistake: an unknown shape, a parameter the shape lacks, a wrong count of
    // numbers and a value that is no number.
    const std::pair<const char*, const char*> bad[] = {
        {"teapot", "unknown primitive 'teapot'"},
        {"sphere?height=2", "no parameter 'height'"},
        {"box?size=1,2", "one or three numbers"},
        {"capsule?radius=wide", "'radius'"},
    };
    for (const auto& [name, message] : bad) {
        try {
            MeshPrimitives::fromName(name);
            ADD_FAILURE() << name << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace snoozle
