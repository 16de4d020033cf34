#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/render/Mesh.hpp"

namespace snoozle {

/// Reads Wavefront OBJ text (v, vt, vn, f with any of the v, v/t, v//n, v/t/n corner forms,
/// negative indices, polygons fanned into triangles; each usemtl starts a sub-mesh). Files are
/// taken as right-handed with +y up, as modelling software exports them, and mirrored in z into the
/// engine's left-handed space. Missing normals are computed. Errors are AssetErrors naming the
/// file and the line.
class ObjParser {
  public:
    /// Parses OBJ text; file is the name errors use.
    static Mesh parse(std::string_view text, const std::string& file);
    /// Reads and parses a file; name is how errors and the mesh call it.
    static Mesh load(const std::filesystem::path& path, const std::string& name);
};

}  // namespace snoozle
