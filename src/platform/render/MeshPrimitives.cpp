/*
 * Generates vertices, normals, uvs and triangle indices for simple solids and a flat grid, and
 * picks the generator from a text such as "sphere?radius=0.3". Round shapes are described as a
 * profile that lathe revolves about +y, boxes as six grids pushed onto a rounded surface, the
 * plane as a single grid. They share Builder, which takes vertices first, joins them by index and
 * computes the bounds in finish. fromName checks the parameters before it calls a generator.
 */
#include "platform/render/MeshPrimitives.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace snoozle {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends vertices and triangles; each triangle is wound so that its face normal agrees with
// its vertex normals, which keeps every generator's winding right without case analysis.
class Builder {
  public:
    explicit Builder(std::string name) { mesh_.name = std::move(name); }
    // The three arrays grow together, so the returned index addresses position, normal and uv
    // alike.
    std::uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.uvs.push_back(uv);
        return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& p = mesh_.positions;
        const Vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        // The cross product is twice the triangle's area long, so this drops areas below about
        // 5e-8. Only the indices are left out; the vertices stay.
        if (glm::dot(face, face) < 1e-14f) return;  // degenerate: pole or zero-length band
        const Vec3 n = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
        if (glm::dot(face, n) < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // Corners must follow the outline, as the cut runs from a to c. Each half is tested alone, so
    // where two corners meet at a pole one triangle still remains.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // Moves the mesh out, so a Builder is spent after this call.
    Mesh finish() {
        mesh_.recalculateBounds();
        return std::move(mesh_);
    }

  private:
    Mesh mesh_;
};

// One point of a profile curve that is revolved about +y: distance from the axis, height, the
// normal in the (radial, y) plane and the v texture coordinate.
struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;
    float v;
};

// Turns each profile point into a ring of segments + 1 vertices and joins it to the ring before.
// Two points at the same place with different normals make a hard edge: the band between them has
// no area and is dropped, while each side keeps its own normals.
Mesh lathe(std::string name, const std::vector<ProfilePoint>& profile, int segments) {
    Builder b(std::move(name));
    segments = std::max(segments, 3);
    std::vector<std::uint32_t> prev, ring;
    for (const ProfilePoint& q : profile) {
        ring.clear();
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            // The last vertex repeats the first one's position but has u = 1 instead of 0, so the
            // texture does not run backwards over the last quad. The modulo gives both the angle
            // 0; the sine of a float 2 pi would not be exactly 0 and would leave a hairline gap.
            const float t = float(s % segments) / float(segments) * 2 * kPi;  // exact seam
            const Vec3 radial(std::cos(t), 0, std::sin(t));
            const Vec3 p = radial * q.radius + Vec3(0, q.y, 0);
            const Vec3 n = math::normalize(radial * q.normal.x + Vec3(0, q.normal.y, 0));
            ring.push_back(b.vertex(p, n, Vec2(u, q.v)));
        }
        // The first ring has no earlier one to join.
        if (!prev.empty())
            for (int s = 0; s < segments; ++s)
                b.quad(prev[s], prev[s + 1], ring[s + 1], ring[s]);
        prev.swap(ring);
    }
    return b.finish();
}

// Points of a quarter or half circle of the given radius around centre height cy, from angle
// a0 to a1 (radians from the equator, negative below), with v spread over [v0, v1].
void arc(std::vector<ProfilePoint>& out, float radius, float cy, float a0, float a1, int steps,
         float v0, float v1) {
    // Yields steps + 1 points, both ends included. steps must be above zero because it divides;
    // the callers clamp it.
    for (int i = 0; i <= steps; ++i) {
        const float f = float(i) / float(steps);
        const float a = a0 + (a1 - a0) * f;
        out.push_back({radius * std::cos(a), cy + radius * std::sin(a),
                       Vec2(std::cos(a), std::sin(a)), v0 + (v1 - v0) * f});
    }
}

// Grid coordinates along one box axis of half extent e with rounding radius r: k steps that
// spread the corner angle evenly, the flat middle as one step, k steps back out.
std::vector<float> roundedAxis(float e, float r, int k) {
    // With e = 0.5, r = 0.1 and k = 2 the positive half is 0.4, 0.441, 0.5, and the negative half
    // mirrors it. With r = 0 every step lands on e, and only -e and e remain.
    std::vector<float> c;
    auto push = [&c](float x) {
        // Drops a value that does not pass the last one, which happens when r is 0 or when r
        // equals e and the flat middle vanishes.
        if (c.empty() || x - c.back() > 1e-6f) c.push_back(x);
    };
    const auto out = [&](int j) {
        // The tangent spaces the points at equal angles seen from the rounding centre. The last
        // step returns e itself, free of rounding error, so neighbouring faces meet on the same
        // edge coordinate.
        return j == k ? e : (e - r) + r * std::tan(kPi / 4 * float(j) / float(k));
    };
    for (int j = k; j >= 0; --j)
        push(-out(j));
    for (int j = 0; j <= k; ++j)
        push(out(j));
    return c;
}

// Lays a grid on each of the six sides and pulls its points onto the rounded surface. Sides do not
// share vertices, but their border points start from the same p and so end at the same place. r
// must not exceed the smallest half extent, or the clamp below would get a minimum above its
// maximum.
Mesh roundedBoxMesh(std::string name, Vec3 half, float r, int k) {
    Builder b(std::move(name));
    const Vec3 inner = half - Vec3(r);
    const std::vector<float> axes[3] = {roundedAxis(half.x, r, k), roundedAxis(half.y, r, k),
                                        roundedAxis(half.z, r, k)};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const auto& us = axes[ua];
            const auto& vs = axes[va];
            std::vector<std::uint32_t> grid;
            for (float v : vs) {
                for (float u : us) {
                    Vec3 p(0);
                    p[axis] = sign * half[axis];
                    p[ua] = u;
                    p[va] = v;
                    // The nearest point of the inner box is the rounding centre. With half = 0.5
                    // and r = 0.1, p = (0.5, 0.5, 0) gives core (0.4, 0.4, 0), normal (0.707,
                    // 0.707, 0) and position (0.471, 0.471, 0).
                    const Vec3 core = glm::clamp(p, -inner, inner);
                    Vec3 n(0);
                    n[axis] = sign;
                    // Without rounding p equals core and has no direction to normalize, so the
                    // side's own normal stays.
                    if (r > 0) n = math::normalize(p - core);
                    const Vec3 pos = r > 0 ? core + n * r : p;
                    const Vec2 uv((u + half[ua]) / (2 * half[ua]), (v + half[va]) / (2 * half[va]));
                    grid.push_back(b.vertex(pos, n, uv));
                }
            }
            // The grid is stored row by row, w points to a row, so point (i, j) is at j * w + i.
            const std::size_t w = us.size();
            for (std::size_t j = 0; j + 1 < vs.size(); ++j)
                for (std::size_t i = 0; i + 1 < w; ++i)
                    b.quad(grid[j * w + i], grid[j * w + i + 1], grid[(j + 1) * w + i + 1],
                           grid[(j + 1) * w + i]);
        }
    }
    return b.finish();
}

// Parses "a,b,c" into numbers.
std::vector<float> numbers(const std::string& text, const std::string& key) {
    std::vector<float> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            std::size_t used = 0;
            out.push_back(std::stof(item, &used));
            // std::stof stops at the first character it cannot use: "1.5x" gives 1.5 with used =
            // 3. This throw lands in the handler below, which names the key and the whole text.
            if (used != item.size()) throw std::invalid_argument(item);
        } catch (const std::exception&) {
            throw std::invalid_argument("primitive parameter '" + key + "': '" + text +
                                        "' is not a list of numbers");
        }
    }
    return out;
}

struct Params {
    // Each list holds at least one number, since parseParams refuses empty ones; number relies on
    // that.
    std::map<std::string, std::vector<float>> values;
    float number(const std::string& key, float fallback) const {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second.at(0);
    }
    int count(const std::string& key, int fallback) const {
        // The cast cuts off the fraction, so "segments=8.9" gives 8.
        return static_cast<int>(number(key, float(fallback)));
    }
    Vec3 size3(Vec3 fallback) const {
        auto it = values.find("size");
        if (it == values.end()) return fallback;
        if (it->second.size() == 1) return Vec3(it->second[0]);
        if (it->second.size() == 3) return Vec3(it->second[0], it->second[1], it->second[2]);
        throw std::invalid_argument("primitive parameter 'size' needs one or three numbers");
    }
};

Params parseParams(std::string_view query, const std::vector<std::string>& allowed,
                   const std::string& shape) {
    Params p;
    std::stringstream in{std::string(query)};
    std::string pair;
    while (std::getline(in, pair, '&')) {
        const auto eq = pair.find('=');
        const std::string key = pair.substr(0, eq);
        // A pair without '=' must be refused before the value is cut out: npos + 1 wraps to 0, and
        // the whole pair would be read as the value.
        if (eq == std::string::npos ||
            std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            throw std::invalid_argument("primitive '" + shape + "' has no parameter '" + key + "'");
        // A key given twice keeps its last value.
        p.values[key] = numbers(pair.substr(eq + 1), key);
        if (p.values[key].empty())
            throw std::invalid_argument("primitive parameter '" + key + "' has no value");
    }
    return p;
}

}  // namespace

Mesh MeshPrimitives::box(const Vec3& size) {
    // With radius 0 each side is one quad with its own four corners: 24 vertices and 12 triangles,
    // which keeps the edges hard.
    return roundedBoxMesh("box", size * 0.5f, 0, 1);
}

Mesh MeshPrimitives::roundedBox(const Vec3& size, float radius, int segments) {
    const Vec3 half = size * 0.5f;
    // Keeps the inner box from turning inside out, as roundedBoxMesh requires.
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    return roundedBoxMesh("roundedBox", half, r, r > 0 ? std::max(segments, 1) : 1);
}

Mesh MeshPrimitives::sphere(float radius, int segments, int rings) {
    std::vector<ProfilePoint> profile;
    // Runs from the bottom pole to the top one. A single step would join pole to pole directly and
    // leave only triangles without area.
    arc(profile, radius, 0, -kPi / 2, kPi / 2, std::max(rings, 2), 0, 1);
    return lathe("sphere", profile, segments);
}

Mesh MeshPrimitives::capsule(float radius, float height, int segments, int rings) {
    // Half the length of the tube; a height below twice the radius gives 0 and thus a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const float total = 2 * half + kPi * radius;
    // Shares v out by length along the profile. Radius 0.5 and height 2 give a total of 2.571 and
    // 0.785 per cap, so each cap takes about 0.305 of v and the tube the rest.
    const float vCap = total > 0 ? (kPi * radius / 2) / total : 0.5f;
    std::vector<ProfilePoint> profile;
    rings = std::max(rings, 1);
    arc(profile, radius, -half, -kPi / 2, 0, rings, 0, vCap);
    // This arc starts at the equator where the first one ended, only higher, so lathe's band
    // between the two becomes the tube.
    arc(profile, radius, half, 0, kPi / 2, rings, 1 - vCap, 1);
    return lathe("capsule", profile, segments);
}

Mesh MeshPrimitives::cylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    // Each rim is listed twice, with the cap's normal and with the side's, so the edge between
    // them shades hard.
    const std::vector<ProfilePoint> profile = {
        {0, -h, Vec2(0, -1), 0},         {radius, -h, Vec2(0, -1), 0.25f},
        {radius, -h, Vec2(1, 0), 0.25f}, {radius, h, Vec2(1, 0), 0.75f},
        {radius, h, Vec2(0, 1), 0.75f},  {0, h, Vec2(0, 1), 1}};
    return lathe("cylinder", profile, segments);
}

Mesh MeshPrimitives::plane(const Vec2& size, int subdivisions) {
    Builder b("plane");
    const int n = std::max(subdivisions, 1);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const Vec2 uv(float(i) / float(n), float(j) / float(n));
            b.vertex(Vec3((uv.x - 0.5f) * size.x, 0, (uv.y - 0.5f) * size.y), Vec3(0, 1, 0), uv);
        }
    // Relies on the vertices being the Builder's first and in row order: with n = 10, at(0, 1) is
    // 11.
    const auto at = [n](int i, int j) { return static_cast<std::uint32_t>(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            b.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    return b.finish();
}

Mesh MeshPrimitives::fromName(std::string_view name) {
    const auto q = name.find('?');
    const std::string shape(name.substr(0, q));
    const std::string_view query = q == std::string_view::npos ? "" : name.substr(q + 1);
    // Each shape passes its own keys, so one that only another shape knows is refused:
    // "sphere?height=1" throws.
    const auto params = [&](const std::vector<std::string>& keys) {
        return parseParams(query, keys, shape);
    };
    Mesh m;
    if (shape == "box") {
        m = box(params({"size"}).size3(Vec3(1)));
    } else if (shape == "roundedBox") {
        const Params p = params({"size", "radius", "segments"});
        m = roundedBox(p.size3(Vec3(1)), p.number("radius", 0.1f), p.count("segments", 4));
    } else if (shape == "sphere") {
        const Params p = params({"radius", "segments", "rings"});
        m = sphere(p.number("radius", 0.5f), p.count("segments", 24), p.count("rings", 16));
    } else if (shape == "capsule") {
        const Params p = params({"radius", "height", "segments", "rings"});
        m = capsule(p.number("radius", 0.5f), p.number("height", 2), p.count("segments", 24),
                    p.count("rings", 8));
    } else if (shape == "cylinder") {
        const Params p = params({"radius", "height", "segments"});
        m = cylinder(p.number("radius", 0.5f), p.number("height", 2), p.count("segments", 24));
    } else if (shape == "plane") {
        const Params p = params({"size", "subdivisions"});
        const auto it = p.values.find("size");
        Vec2 size(10);
        if (it != p.values.end())
            size =
                it->second.size() >= 2 ? Vec2(it->second[0], it->second[1]) : Vec2(it->second[0]);
        m = plane(size, p.count("subdivisions", 10));
    } else {
        throw std::invalid_argument("unknown primitive '" + shape +
                                    "' (box, roundedBox, sphere, capsule, cylinder, plane)");
    }
    // Replaces the generator's short name with the full text, parameters included, so variants of
    // a shape stay distinguishable.
    m.name = "primitive:" + std::string(name);
    return m;
}

}  // namespace snoozle
