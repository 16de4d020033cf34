/*
 * Turns a part model's JSON into one skinned mesh, in a reading stage and a building stage.
 * Reading walks the model and its includes depth first and gathers bones, slots, parts and shapes
 * in one shared Reading, where they refer to each other by index. The order is fixed: bones and
 * slots come before parts, and parts before shapes, because each step looks names up in what is
 * already read. Building then lays out the parts slot by slot and, once their vertex ranges are
 * known, stores each blend shape as differences from the rest pose. Bad input ends the load with
 * an AssetError.
 */
#include "platform/render/PartModel.hpp"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/DataFile.hpp"
#include "platform/core/JsonText.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/MeshPrimitives.hpp"

namespace snoozle {
namespace {

using json = nlohmann::json;
constexpr std::string_view kPrimitive = "primitive:";

// Where a value sits, so that every error names its file and field.
struct Where {
    std::string file;
    std::string field;
    // Paths grow one step at a time: from an empty field, "parts", then [2], then "bone" give
    // "parts[2].bone". The empty case avoids a leading dot.
    Where operator/(const std::string& key) const {
        return {file, field.empty() ? key : field + "." + key};
    }
    Where operator[](size_t i) const { return {file, field + "[" + std::to_string(i) + "]"}; }
    [[noreturn]] void fail(const std::string& reason) const {
        throw AssetError(file, field, reason);
    }
};

std::string describe(const json& v) {
    return JsonText::brief(v);
}

// Refusing unknown keys turns a misspelt optional field into an error instead of a silent default.
// It also proves that j is an object, which the contains and value calls made by its callers rely
// on.
void onlyKeys(const json& j, std::initializer_list<std::string_view> keys, const Where& at) {
    if (!j.is_object()) at.fail("expected an object, got " + describe(j));
    for (const auto& [key, value] : j.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            (at / key).fail("unknown field");
}

// Required fields arrive here as value(key, json()), so a missing one is null and fails with its
// own field name.
std::string text(const json& j, const Where& at) {
    if (!j.is_string() || j.get<std::string>().empty())
        at.fail("expected a non-empty string, got " + describe(j));
    return j.get<std::string>();
}

float number(const json& j, const Where& at) {
    if (!j.is_number()) at.fail("expected a number, got " + describe(j));
    return j.get<float>();
}

Vec3 vec3(const json& j, const Where& at) {
    if (!j.is_array() || j.size() != 3) at.fail("expected 3 numbers, got " + describe(j));
    return {number(j[0], at[0]), number(j[1], at[1]), number(j[2], at[2])};
}

// Euler degrees [x, y, z] (z, then x, then y) or a quaternion [x, y, z, w].
Quat rotation(const json& j, const Where& at) {
    if (j.is_array() && j.size() == 4) {
        // The file puts w last but the constructor takes it first, hence j[3] in front.
        const Quat q(number(j[3], at[3]), number(j[0], at[0]), number(j[1], at[1]),
                     number(j[2], at[2]));
        // Any other length is accepted and normalized, so [0, 0, 0, 2] reads as [0, 0, 0, 1]; one
        // this short holds no usable rotation.
        if (glm::length(q) < 1e-6f) at.fail("a quaternion cannot be zero");
        return glm::normalize(q);
    }
    if (!j.is_array() || j.size() != 3)
        at.fail("expected [x, y, z] degrees or [x, y, z, w], got " + describe(j));
    return math::euler(vec3(j, at));
}

// One number for all three axes, or three; every factor must be above zero.
Vec3 scale(const json& j, const Where& at) {
    const Vec3 s = j.is_number() ? Vec3(number(j, at)) : vec3(j, at);
    // Normals are later divided by these factors, so zero has no result, and a single negative
    // factor would mirror the part while its triangles kept their winding.
    if (s.x <= 0 || s.y <= 0 || s.z <= 0) at.fail("scale factors must be above zero");
    return s;
}

// Errors carry the asset path as their file; the path on disk that the lookup gave appears only in
// the reason for a failed read.
json readFile(const std::string& path, const PartModel::FileLookup& files) {
    const std::filesystem::path file = files(path);
    std::string why;
    const auto text = DataFile::read(file, why);
    if (!text) throw AssetError(path, "", "cannot be read (" + file.string() + ": " + why + ")");
    auto parsed = JsonText::parse(*text, why);
    if (!parsed) throw AssetError(path, "", why);
    return std::move(*parsed);
}

struct Bone {
    std::string name;
    Mat4 world{1};  ///< rest pose in model space
};

struct Deform {
    Vec3 scale{1};
    float bend = 0;  ///< y grows by bend * x^2 (bone axes, about the part's origin)
    Vec3 offset{0};
};

struct Part {
    std::string name;
    Mesh shape;
    int bone = 0;
    int slot = 0;
    Vec3 position{0};
    Quat rotation = math::identity();
    Vec3 scale{1};
    // Set by appendPart and meaningless before it; buildShape uses it to find the part's vertices.
    uint32_t firstVertex = 0;  ///< where its vertices start in the built mesh
};

struct Shape {
    std::string name;
    // The int is an index into Reading::parts. A part can be listed twice when an including model
    // extends the shape, and both deforms then count.
    std::vector<std::pair<int, Deform>> parts;
};

// Everything read so far from a model and the models it includes.
struct Reading {
    const PartModel::FileLookup* files = nullptr;
    std::string skeletonPath;  ///< "" when the skeleton is written inline
    std::vector<Bone> bones;
    std::vector<std::string> slots;
    std::vector<Part> parts;
    std::vector<Shape> shapes;
    // Empty only until the outermost model is entered, which is how readModel tells that model
    // from an included one.
    std::vector<std::string> including;  ///< the include chain, outermost first

    int boneIndex(const std::string& name) const {
        for (size_t i = 0; i < bones.size(); ++i)
            if (bones[i].name == name) return int(i);
        return -1;
    }
    int slotIndex(const std::string& name) const {
        const auto it = std::find(slots.begin(), slots.end(), name);
        return it == slots.end() ? -1 : int(it - slots.begin());
    }
    // Unnamed parts are stored with an empty name, so searching for "" can find one of them;
    // readShape rules that name out itself.
    int partIndex(const std::string& name) const {
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].name == name) return int(i);
        return -1;
    }
};

// A parent must stand earlier in the list, so its world matrix is ready when a child needs it and
// a cycle cannot be written. With no rotations, a child at [0, 0.5, 0] under a parent at [0, 1, 0]
// ends up at y = 1.5.
void readBones(const json& j, const Where& at, Reading& r) {
    onlyKeys(j, {"bones"}, at);
    const Where list = at / "bones";
    if (!j.contains("bones") || !j["bones"].is_array() || j["bones"].empty())
        list.fail("expected a list of bones");
    for (size_t i = 0; i < j["bones"].size(); ++i) {
        const json& b = j["bones"][i];
        const Where here = list[i];
        onlyKeys(b, {"name", "parent", "position", "rotation"}, here);
        Bone bone;
        bone.name = text(b.value("name", json()), here / "name");
        if (r.boneIndex(bone.name) >= 0) (here / "name").fail("bone \"" + bone.name + "\" twice");
        Mat4 parent(1);
        if (b.contains("parent")) {
            const std::string p = text(b["parent"], here / "parent");
            const int pi = r.boneIndex(p);
            if (pi < 0) (here / "parent").fail("no earlier bone \"" + p + "\"");
            parent = r.bones[size_t(pi)].world;
        }
        const Vec3 pos = b.contains("position") ? vec3(b["position"], here / "position") : Vec3(0);
        const Quat rot =
            b.contains("rotation") ? rotation(b["rotation"], here / "rotation") : math::identity();
        // Bones get no scale, which lets the building stage turn normals with the upper 3x3 of
        // this matrix directly.
        bone.world = parent * math::trs(pos, rot, Vec3(1));
        r.bones.push_back(std::move(bone));
    }
}

// The skeleton: a skeleton file's path, or {"bones": [...]} in place. An included model uses
// its includer's skeleton and may only name the same file.
void readSkeleton(const json& j, const Where& at, Reading& r, bool included) {
    // Returning before readBones keeps the bone list as the outermost model filled it, so bone
    // indices already stored in parts stay right.
    if (included) {
        if (!j.contains("skeleton")) return;
        if (!j["skeleton"].is_string() || j["skeleton"].get<std::string>() != r.skeletonPath)
            at.fail("an included model must use the skeleton of the model including it (" +
                    (r.skeletonPath.empty() ? std::string("written in place") : r.skeletonPath) +
                    ")");
        return;
    }
    if (!j.contains("skeleton")) at.fail("a model needs a skeleton");
    const json& s = j["skeleton"];
    if (s.is_string()) {
        r.skeletonPath = text(s, at);
        // The new Where makes errors inside the skeleton name the skeleton file rather than the
        // model that points to it.
        readBones(readFile(r.skeletonPath, *r.files), Where{r.skeletonPath, ""}, r);
    } else {
        readBones(s, at, r);
    }
}

void readSlots(const json& j, const Where& at, Reading& r) {
    if (!j.is_array() || j.empty()) at.fail("expected a list of slot names");
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string name = text(j[i], at[i]);
        if (r.slotIndex(name) >= 0) at[i].fail("slot \"" + name + "\" twice");
        r.slots.push_back(name);
    }
}

Mesh primitive(const json& j, const Where& at) {
    const std::string spec = text(j, at);
    if (!spec.starts_with(kPrimitive))
        at.fail("expected \"primitive:<shape>[?key=value&...]\", got \"" + spec + "\"");
    // A bad shape name or parameter surfaces as std::invalid_argument, which knows nothing of the
    // file; it is rethrown here with the field attached.
    try {
        return MeshPrimitives::fromName(std::string_view(spec).substr(kPrimitive.size()));
    } catch (const std::invalid_argument& e) {
        at.fail(e.what());
    }
}

// Mesh, bone and slot are required; the name is optional, but a blend shape can only reach a named
// part. Names must be unique over the model and all it includes, since they share one Reading.
void readPart(const json& j, const Where& at, Reading& r) {
    onlyKeys(j, {"name", "mesh", "bone", "slot", "position", "rotation", "scale"}, at);
    Part p;
    if (j.contains("name")) {
        p.name = text(j["name"], at / "name");
        if (r.partIndex(p.name) >= 0) (at / "name").fail("part \"" + p.name + "\" twice");
    }
    p.shape = primitive(j.value("mesh", json()), at / "mesh");
    const std::string bone = text(j.value("bone", json()), at / "bone");
    p.bone = r.boneIndex(bone);
    if (p.bone < 0) (at / "bone").fail("no bone \"" + bone + "\" in the skeleton");
    const std::string slot = text(j.value("slot", json()), at / "slot");
    p.slot = r.slotIndex(slot);
    if (p.slot < 0) (at / "slot").fail("no slot \"" + slot + "\" in the model's slots");
    if (j.contains("position")) p.position = vec3(j["position"], at / "position");
    if (j.contains("rotation")) p.rotation = rotation(j["rotation"], at / "rotation");
    if (j.contains("scale")) p.scale = scale(j["scale"], at / "scale");
    r.parts.push_back(std::move(p));
}

Deform readDeform(const json& j, const Where& at) {
    onlyKeys(j, {"scale", "bend", "offset"}, at);
    Deform d;
    if (j.contains("scale")) d.scale = scale(j["scale"], at / "scale");
    if (j.contains("bend")) d.bend = number(j["bend"], at / "bend");
    if (j.contains("offset")) d.offset = vec3(j["offset"], at / "offset");
    return d;
}

// A shape named again (by an including model) adds its parts to the earlier one.
void readShape(const json& j, const Where& at, Reading& r) {
    onlyKeys(j, {"name", "parts"}, at);
    const std::string name = text(j.value("name", json()), at / "name");
    const Where partsAt = at / "parts";
    if (!j.contains("parts") || !j["parts"].is_object() || j["parts"].empty())
        partsAt.fail("expected the parts it moves, by part name");
    auto it = std::find_if(r.shapes.begin(), r.shapes.end(),
                           [&](const Shape& s) { return s.name == name; });
    // Appending keeps shape indices in order of first mention, so an included model's shapes come
    // before new ones of its includer.
    if (it == r.shapes.end()) it = r.shapes.insert(r.shapes.end(), Shape{name, {}});
    for (const auto& [part, deform] : j["parts"].items()) {
        // Only parts read so far can be found: a model's shapes reach its own parts and those of
        // its includes, but an included model cannot name parts of its includer.
        const int index = r.partIndex(part);
        if (part.empty() || index < 0) (partsAt / part).fail("no part named \"" + part + "\"");
        it->parts.emplace_back(index, readDeform(deform, partsAt / part));
    }
}

void readModel(const json& j, const std::string& file, Reading& r);

void readIncludes(const json& j, const Where& at, Reading& r) {
    if (!j.is_array()) at.fail("expected a list of model paths");
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string path = text(j[i], at[i]);
        // The chain holds only the models still being read, so this catches a loop such as "a -> b
        // -> a" and not a model included by two siblings. That second case still fails on a
        // duplicate name if the model has named parts.
        if (std::find(r.including.begin(), r.including.end(), path) != r.including.end()) {
            std::string chain;
            for (const std::string& f : r.including)
                chain += f + " -> ";
            at[i].fail("includes itself: " + chain + path);
        }
        readModel(readFile(path, *r.files), path, r);
    }
}

template <class Read>
void eachOf(const json& j, const std::string& key, const Where& at, Reading& r, Read read) {
    if (!j.contains(key)) return;
    const Where list = at / key;
    if (!j[key].is_array()) list.fail("expected a list");
    for (size_t i = 0; i < j[key].size(); ++i)
        read(j[key][i], list[i], r);
}

void readModel(const json& j, const std::string& file, Reading& r) {
    const Where at{file, ""};
    // Must be taken before the push below, after which the chain is never empty.
    const bool included = !r.including.empty();
    onlyKeys(j, {"skeleton", "slots", "include", "parts", "blendShapes"}, at);
    r.including.push_back(file);
    readSkeleton(j, at / "skeleton", r, included);
    // An included model may list slots, but they are not read: its parts must name slots of the
    // outermost model.
    if (!included) {
        if (!j.contains("slots")) (at / "slots").fail("a model needs its material slots");
        readSlots(j["slots"], at / "slots", r);
    }
    // Includes go first so that their parts exist when this model's blend shapes name them.
    if (j.contains("include")) readIncludes(j["include"], at / "include", r);
    eachOf(j, "parts", at, r, readPart);
    eachOf(j, "blendShapes", at, r, readShape);
    r.including.pop_back();
}

// A part vertex in its bone's axes, relative to the part's own origin (before blend shapes).
struct Local {
    Vec3 position, normal;
};

// Scales, then rotates, leaving out the part's position. Normals are divided by the scale because
// stretching a surface tilts them the other way: with scale (2, 1, 1), a normal along (1, 1, 0)
// turns to (0.5, 1, 0) before normalizing. A shape without normals gets the part's own up axis.
Local local(const Part& p, size_t v) {
    const Vec3 n = p.shape.normals.empty() ? Vec3(0, 1, 0) : p.shape.normals[v];
    return {p.rotation * (p.shape.positions[v] * p.scale),
            math::normalize(p.rotation * (n / p.scale))};
}

// Applies scale, then bend, then offset, so the bend uses the scaled x. The normal is tilted
// against the slope 2 * bend * x: with bend 0.5 at x = 1, the point rises by 0.5 and a normal of
// (0, 1, 0) becomes (-1, 1, 0), then unit length.
Local deformed(const Local& l, const Deform& d) {
    const Vec3 s = l.position * d.scale;
    const Vec3 pos = s + Vec3(0, d.bend * s.x * s.x, 0) + d.offset;
    const Vec3 n1 = l.normal / d.scale;
    return {pos, math::normalize(Vec3(n1.x - 2 * d.bend * s.x * n1.y, n1.y, n1.z))};
}

void appendPart(Part& p, const Bone& bone, int boneIndex, Mesh& m) {
    p.firstVertex = uint32_t(m.positions.size());
    const Mat3 turn(bone.world);
    for (size_t v = 0; v < p.shape.positions.size(); ++v) {
        const Local l = local(p, v);
        // The part's position is added in bone axes after its own scale and rotation, so those two
        // act about the part's origin.
        m.positions.push_back(Vec3(bone.world * Vec4(p.position + l.position, 1)));
        m.normals.push_back(math::normalize(turn * l.normal));
        m.uvs.push_back(v < p.shape.uvs.size() ? p.shape.uvs[v] : Vec2(0));
        BoneWeight w;
        w.bone[0] = boneIndex;
        w.weight[0] = 1;
        m.boneWeights.push_back(w);
    }
    // Indices count from the part's own first vertex, so they are shifted: index 2 of a part
    // starting at vertex 24 becomes 26.
    for (uint32_t i : p.shape.indices)
        m.indices.push_back(p.firstVertex + i);
}

// The delta lists span the whole mesh, and vertices of parts the shape does not name keep zero. It
// must run after appendPart has placed every part.
BlendShape buildShape(const Shape& s, const Reading& r, size_t vertices) {
    BlendShape out;
    out.name = s.name;
    out.deltaPositions.assign(vertices, Vec3(0));
    out.deltaNormals.assign(vertices, Vec3(0));
    for (const auto& [index, deform] : s.parts) {
        const Part& p = r.parts[size_t(index)];
        const Mat3 turn(r.bones[size_t(p.bone)].world);
        for (size_t v = 0; v < p.shape.positions.size(); ++v) {
            const Local before = local(p, v);
            const Local after = deformed(before, deform);
            const size_t at = p.firstVertex + v;
            // A difference of two points has no translation, so only the bone's rotation applies.
            // Each deform starts from the rest pose, so two for one part add up rather than being
            // applied in turn.
            out.deltaPositions[at] += turn * (after.position - before.position);
            out.deltaNormals[at] +=
                math::normalize(turn * after.normal) - math::normalize(turn * before.normal);
        }
    }
    return out;
}

Mesh buildMesh(Reading& r, const std::string& file) {
    Mesh m;
    m.name = file;
    for (size_t slot = 0; slot < r.slots.size(); ++slot) {
        const uint32_t first = uint32_t(m.indices.size());
        // A sub-mesh is one unbroken index range, so parts are gathered by slot and keep reading
        // order within it: parts with slots 1, 0, 1 are appended as second, first, third. An
        // unused slot still gets an empty sub-mesh, which keeps sub-mesh numbers equal to slot
        // indices.
        for (Part& p : r.parts)
            if (p.slot == int(slot)) appendPart(p, r.bones[size_t(p.bone)], p.bone, m);
        m.subMeshes.push_back({first, uint32_t(m.indices.size()) - first});
    }
    // The inverse rest pose takes a model-space vertex into its bone's axes, so a bone standing at
    // rest leaves the vertex where it was built.
    for (const Bone& b : r.bones)
        m.bindPoses.push_back(glm::inverse(b.world));
    for (const Shape& s : r.shapes)
        m.blendShapes.push_back(buildShape(s, r, m.positions.size()));
    m.recalculateBounds();
    if (const std::string problem = m.problem(); !problem.empty())
        throw AssetError(file, "", "builds a broken mesh: " + problem);
    return m;
}

}  // namespace

PartModel PartModel::load(const std::string& path, const FileLookup& files) {
    return parse(readFile(path, files), path, files);
}

PartModel PartModel::parse(const json& j, const std::string& file, const FileLookup& files) {
    Reading r;
    r.files = &files;
    readModel(j, file, r);
    // Checked after the includes are in, so a model may consist of nothing but included parts.
    if (r.parts.empty()) throw AssetError(file, "parts", "a model needs at least one part");
    PartModel model;
    model.mesh = buildMesh(r, file);
    for (const Bone& b : r.bones)
        model.boneNames.push_back(b.name);
    model.slots = r.slots;
    for (const Shape& s : r.shapes)
        model.shapeNames.push_back(s.name);
    // Unnamed parts add an empty string, so positions in this list match the reading order.
    for (const Part& p : r.parts)
        model.partNames.push_back(p.name);
    return model;
}

}  // namespace snoozle
