/*
 * Keeps GL buffers and a vertex array for each mesh drawn, uploading on the first bind. Both bind
 * calls go through entryFor, which finds or builds the entry in one of two tables: one for meshes
 * drawn as they are, one for those whose vertices are rewritten per draw. A mesh drawn both ways
 * therefore has two entries, and streaming never disturbs the static one. GL calls run here down
 * to the destructor, so the context must be current.
 */
#include "platform/gl/GpuMeshCache.hpp"

#include <epoxy/gl.h>

#include "platform/render/Mesh.hpp"

namespace snoozle {
namespace {
// Leaves the new buffer bound to target. For an index buffer that binding is stored in the current
// vertex array, so entryFor binds the array first.
GLuint upload(GLenum target, const void* data, size_t bytes, GLenum usage) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(bytes), data, usage);
    return buffer;
}
void attribute(GLuint index, GLuint buffer, int size, GLsizei stride = 0, size_t offset = 0) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}
// Bone indices (as floats, which every GLSL ES 3 driver reads alike) and weights, interleaved.
GLuint uploadSkin(const Mesh& mesh) {
    // Eight floats a vertex: four bone indices, then four weights. The stride is thus 32 bytes and
    // the weights start at byte 16.
    std::vector<float> skin;
    skin.reserve(mesh.boneWeights.size() * 8);
    for (const BoneWeight& w : mesh.boneWeights) {
        for (int b : w.bone)
            skin.push_back(float(b));
        skin.insert(skin.end(), w.weight.begin(), w.weight.end());
    }
    const GLuint buffer =
        upload(GL_ARRAY_BUFFER, skin.data(), skin.size() * sizeof(float), GL_STATIC_DRAW);
    attribute(3, buffer, 4, 8 * sizeof(float), 0);
    attribute(4, buffer, 4, 8 * sizeof(float), 4 * sizeof(float));
    return buffer;
}
}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, e] : meshes_)
        release(e);
    for (auto& [key, e] : posed_)
        release(e);
}

void GpuMeshCache::release(Entry& e) {
    // A mesh without bones has skin 0, a name glDeleteBuffers ignores.
    const GLuint buffers[] = {e.positions, e.normals, e.uvs, e.indices, e.skin};
    glDeleteBuffers(5, buffers);
    glDeleteVertexArrays(1, &e.vao);
}

GpuMeshCache::Entry& GpuMeshCache::entryFor(const std::shared_ptr<const Mesh>& mesh, bool posed) {
    auto& table = posed ? posed_ : meshes_;
    auto it = table.find(mesh.get());
    // A new mesh can get the address of a destroyed one, so a matching key is not enough: the weak
    // pointer must still lead to this very mesh. Otherwise the stale buffers are released and the
    // entry is rebuilt.
    if (it != table.end() && it->second.mesh.lock() == mesh) return it->second;
    if (it != table.end()) release(it->second);
    Entry e;
    e.mesh = mesh;
    const GLenum usage = posed ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glGenVertexArrays(1, &e.vao);
    glBindVertexArray(e.vao);
    // Padded or cut to one per vertex, so the draw never reads past the buffer; missing normals
    // point up and missing uvs are 0.
    std::vector<Vec3> normals = mesh->normals;
    normals.resize(mesh->positions.size(), Vec3(0, 1, 0));
    std::vector<Vec2> uvs = mesh->uvs;
    uvs.resize(mesh->positions.size(), Vec2(0));
    e.positions = upload(GL_ARRAY_BUFFER, mesh->positions.data(),
                         mesh->positions.size() * sizeof(Vec3), usage);
    attribute(0, e.positions, 3);
    e.normals = upload(GL_ARRAY_BUFFER, normals.data(), normals.size() * sizeof(Vec3), usage);
    attribute(1, e.normals, 3);
    e.uvs = upload(GL_ARRAY_BUFFER, uvs.data(), uvs.size() * sizeof(Vec2), GL_STATIC_DRAW);
    attribute(2, e.uvs, 2);
    if (!mesh->boneWeights.empty()) e.skin = uploadSkin(*mesh);
    e.indices = upload(GL_ELEMENT_ARRAY_BUFFER, mesh->indices.data(),
                       mesh->indices.size() * sizeof(uint32_t), GL_STATIC_DRAW);
    return table[mesh.get()] = e;
}

void GpuMeshCache::bind(const std::shared_ptr<const Mesh>& mesh) {
    glBindVertexArray(entryFor(mesh, false).vao);
}

void GpuMeshCache::bindPosed(const std::shared_ptr<const Mesh>& mesh,
                             std::span<const Vec3> positions, std::span<const Vec3> normals) {
    Entry& e = entryFor(mesh, true);
    glBindVertexArray(e.vao);
    // glBufferSubData cannot grow a buffer, so only a span of exactly the vertex count is written.
    // With another count the buffer keeps its earlier contents.
    if (positions.size() == mesh->positions.size()) {
        glBindBuffer(GL_ARRAY_BUFFER, e.positions);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(positions.size_bytes()), positions.data());
    }
    if (normals.size() == mesh->positions.size()) {
        glBindBuffer(GL_ARRAY_BUFFER, e.normals);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(normals.size_bytes()), normals.data());
    }
}

void GpuMeshCache::collect() {
    for (auto* table : {&meshes_, &posed_})
        for (auto it = table->begin(); it != table->end();) {
            if (it->second.mesh.expired()) {
                release(it->second);
                // erase returns the next entry, so the loop advances only when nothing was erased.
                it = table->erase(it);
            } else {
                ++it;
            }
        }
}

}  // namespace snoozle
