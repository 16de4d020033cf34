/*
 * Converts OBJ text into an indexed Mesh in a single pass. ObjParser::parse feeds lines to an
 * ObjReader, which gathers the file's separate position, uv and normal lists and, for each face
 * corner, looks up or creates one output vertex combining them. finish then swaps those output
 * arrays into the mesh, so it must come last and only once.
 */
#include "platform/render/ObjParser.hpp"

#include <charconv>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "platform/core/DataFile.hpp"
#include "platform/render/AssetError.hpp"

namespace snoozle {
namespace {

// Serves as the map key in vertexOf: corners share an output vertex only when all three indices
// match.
struct Corner {
    int v = 0, t = 0, n = 0;  ///< 1-based after resolving; 0 = absent
    auto operator<=>(const Corner&) const = default;
};

class ObjReader {
  public:
    ObjReader(const std::string& file) : file_(file) { mesh_.name = file; }

    // The line number is kept for fail to report. Statements not listed here are skipped without
    // error.
    void line(std::string_view text, int number) {
        line_ = number;
        std::istringstream in{std::string(text)};
        std::string op;
        if (!(in >> op) || op[0] == '#') return;
        if (op == "v")
            mesh_.positions.push_back(mirror(vec3(in)));
        else if (op == "vn")
            normals_.push_back(mirror(vec3(in)));
        else if (op == "vt")
            uvs_.push_back(vec2(in));
        else if (op == "f")
            face(in);
        else if (op == "usemtl")
            startSubMesh();
    }

    // The order matters: the last run is closed while the index list is complete, and normals are
    // recalculated only once the output positions are in place, since the indices refer to those.
    // A single corner without a normal causes all normals to be recomputed, replacing those from
    // the file.
    Mesh finish() {
        closeSubMesh();
        // A lone run covers the whole index list, which an empty list already means.
        if (mesh_.subMeshes.size() <= 1) mesh_.subMeshes.clear();
        mesh_.positions = std::move(outPositions_);
        if (anyMissingNormal_)
            mesh_.recalculateNormals();
        else
            mesh_.normals = std::move(outNormals_);
        mesh_.uvs = std::move(outUvs_);
        mesh_.recalculateBounds();
        return std::move(mesh_);
    }

  private:
    [[noreturn]] void fail(const std::string& why) const {
        throw AssetError(file_, "line " + std::to_string(line_), why);
    }
    static Vec3 mirror(Vec3 p) { return Vec3(p.x, p.y, -p.z); }
    float number(std::istringstream& in) {
        float f;
        if (!(in >> f)) fail("expected a number");
        return f;
    }
    Vec3 vec3(std::istringstream& in) {
        // Separate declarators are initialised left to right, which keeps x, y, z in file order;
        // function arguments would not guarantee that.
        const float x = number(in), y = number(in), z = number(in);
        return {x, y, z};
    }
    Vec2 vec2(std::istringstream& in) {
        const float u = number(in), v = number(in);
        return {u, v};
    }
    // Returns 0 for an empty field, otherwise a 1-based index into what has been read so far.
    // Negative values count back from the latest entry: with 10 entries, -1 becomes 10 and -10
    // becomes 1, while -11 becomes 0 and fails, as does a written 0.
    int index(std::string_view s, std::size_t count, const char* what) {
        if (s.empty()) return 0;
        int i = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), i);
        if (ec != std::errc() || end != s.data() + s.size())
            fail(std::string("bad ") + what + " index");
        if (i < 0) i = int(count) + i + 1;
        if (i <= 0 || std::size_t(i) > count) fail(std::string(what) + " index out of range");
        return i;
    }
    Corner corner(const std::string& token) {
        const auto s1 = token.find('/');
        const auto s2 = s1 == std::string::npos ? std::string::npos : token.find('/', s1 + 1);
        std::string_view t(token);
        Corner c;
        c.v = index(t.substr(0, s1), mesh_.positions.size(), "vertex");
        if (c.v == 0) fail("a face corner needs a vertex index");
        // For "5//2" the middle piece is empty, so t stays 0. For "5/7" there is no second slash,
        // and the oversized length is cut at the token's end, giving "7".
        if (s1 != std::string::npos) c.t = index(t.substr(s1 + 1, s2 - s1 - 1), uvs_.size(), "uv");
        if (s2 != std::string::npos) c.n = index(t.substr(s2 + 1), normals_.size(), "normal");
        return c;
    }
    std::uint32_t vertexOf(const Corner& c) {
        // The candidate index is the next free slot, used only if the corner is new. A cube with 8
        // positions and one normal per side thus yields 24 vertices.
        auto [it, added] = corners_.try_emplace(c, std::uint32_t(outPositions_.size()));
        if (added) {
            outPositions_.push_back(mesh_.positions[c.v - 1]);
            // Zero stands in for an absent normal so that the three output arrays stay the same
            // length.
            outNormals_.push_back(c.n ? normals_[c.n - 1] : Vec3(0));
            outUvs_.push_back(c.t ? uvs_[c.t - 1] : Vec2(0));
            anyMissingNormal_ = anyMissingNormal_ || c.n == 0;
        }
        return it->second;
    }
    void face(std::istringstream& in) {
        std::vector<std::uint32_t> ids;
        std::string token;
        while (in >> token)
            ids.push_back(vertexOf(corner(token)));
        if (ids.size() < 3) fail("a face needs at least 3 corners");
        // Mirroring z flips handedness, so each fan triangle is reversed to stay outward.
        for (std::size_t i = 1; i + 1 < ids.size(); ++i)
            mesh_.indices.insert(mesh_.indices.end(), {ids[0], ids[i + 1], ids[i]});
    }
    void closeSubMesh() {
        const auto end = std::uint32_t(mesh_.indices.size());
        // An empty run is stored only when there is no other, so a trailing usemtl adds nothing.
        if (end > subStart_ || mesh_.subMeshes.empty())
            mesh_.subMeshes.push_back({subStart_, end - subStart_});
        subStart_ = end;
    }
    void startSubMesh() {
        // A usemtl before the first face, or several in a row, opens no empty run. The material's
        // name is not read: slots follow the order of the runs, and a repeated name starts
        // another.
        if (mesh_.indices.size() > subStart_) closeSubMesh();
    }

    std::string file_;
    int line_ = 0;
    Mesh mesh_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::map<Corner, std::uint32_t> corners_;
    std::vector<Vec3> outPositions_, outNormals_;
    std::vector<Vec2> outUvs_;
    bool anyMissingNormal_ = false;
    std::uint32_t subStart_ = 0;
};

}  // namespace

Mesh ObjParser::parse(std::string_view text, const std::string& file) {
    ObjReader reader(file);
    int number = 0;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines are counted too, so reported numbers match the file.
        reader.line(line, ++number);
        // The last line may lack a newline. Adding 1 to npos would wrap to 0 and hand back the
        // same text forever.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    }
    Mesh m = reader.finish();
    if (m.indices.empty()) throw AssetError(file, "", "no faces");
    return m;
}

Mesh ObjParser::load(const std::filesystem::path& path, const std::string& name) {
    std::string why;
    const auto text = DataFile::read(path, why);
    if (!text) throw AssetError(name, "", "cannot be read (" + path.string() + ": " + why + ")");
    return parse(*text, name);
}

}  // namespace snoozle
