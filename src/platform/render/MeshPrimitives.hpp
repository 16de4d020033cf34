#pragma once
#include <memory>
#include <string_view>

#include "platform/render/Mesh.hpp"

namespace snoozle {

/// Procedural meshes centred on the origin with smooth normals and 0..1 uvs. Round shapes and
/// cylinders stand along +y. Every one but the plane is closed.
class MeshPrimitives {
  public:
    /// A box with the given edge lengths, one flat face per side.
    static Mesh box(const Vec3& size = Vec3(1));
    /// A box whose edges and corners are rounded with radius (clamped to half the shortest edge).
    static Mesh roundedBox(const Vec3& size = Vec3(1), float radius = 0.1f, int segments = 4);
    /// A sphere; segments around the axis, rings from pole to pole.
    static Mesh sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    /// Two half-spheres joined by a tube; height is the total length (at least 2 x radius).
    static Mesh capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
    /// A tube closed by two flat caps.
    static Mesh cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    /// A flat square in the x-z plane facing +y, split into subdivisions x subdivisions quads.
    static Mesh plane(const Vec2& size = Vec2(10), int subdivisions = 10);

    /// Builds a primitive from a name with optional parameters, as scene files write it:
    /// "capsule", "roundedBox?size=1,0.6,0.4&radius=0.15", "sphere?radius=0.3&segments=16".
    /// Keys: size (one or three numbers; two for plane), radius, height, segments, rings,
    /// subdivisions. Throws std::invalid_argument naming the bad shape or key.
    static Mesh fromName(std::string_view name);
};

}  // namespace snoozle
