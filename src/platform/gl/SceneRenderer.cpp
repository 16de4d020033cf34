#include "platform/gl/SceneRenderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gl/DirectionalLight.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/Mesh.hpp"

namespace snoozle {
namespace {

constexpr int kShadowSize = 2048;
constexpr float kShadowDistance = 25;  ///< metres ahead of the camera that get shadows
constexpr float kShadowStep = 0.5f;    ///< the shadow box's size is a multiple of this

// An item without a material counts as opaque, so it can still cast a shadow, although the lit
// pass leaves it out.
bool transparent(const DrawItem& item) {
    return item.material && item.material->flags().transparent;
}

bool isMesh(const DrawItem& item) {
    return item.kind == DrawKind::Mesh || item.kind == DrawKind::SkinnedMesh;
}

}  // namespace

SceneRenderer::SceneRenderer(const std::filesystem::path& shaderFolder)
    : lit_(ShaderProgram::fromFiles(shaderFolder / "lit")),
      shadow_(ShaderProgram::fromFiles(shaderFolder / "shadow")),
      outline_(ShaderProgram::fromFiles(shaderFolder / "outline")),
      sprite_(ShaderProgram::fromFiles(shaderFolder / "sprite")),
      particle_(ShaderProgram::fromFiles(shaderFolder / "particle")) {
    GLint bound = 0;  // leave the caller's framebuffer bound
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // 16-bit depth: half the memory of 24 bits in a 32-bit texel, and the box's depth range of a
    // few metres still resolves to a tenth of a millimetre, far below the bias. Unsigned shorts,
    // as OpenGL ES and WebGL2 require for it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Compared in the sampler: each tap returns the lit share of four texels, so the shader's
    // few taps give a smooth penumbra.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    glDrawBuffers(0, nullptr);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    makeEffectBuffers();
}

// Lines stream whole triangles; particles share one quad, drawn once per particle with its
// centre, size and colour read from a per-instance stream.
void SceneRenderer::makeEffectBuffers() {
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteBuffer_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    // Nine floats a vertex: position at byte 0, colour at byte 12 and texture coordinates at byte
    // 28, 36 bytes in all. drawLine() has to fill the buffer in this order.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(7 * sizeof(float)));

    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};  // a strip of two triangles
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Each instance is two Vec4s, 32 bytes: attribute 1 at byte 0 holds the centre and size,
    // attribute 2 at byte 16 the colour. drawParticles() writes them in the same order.
    for (GLuint a : {1u, 2u}) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(Vec4),
                              reinterpret_cast<void*>(size_t(a - 1) * sizeof(Vec4)));
        // Steps once per particle, not per vertex, so the four corners of a quad share one centre,
        // size and colour.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

// The context that these names were made in has to be current here, as the delete calls act on the
// current one.
SceneRenderer::~SceneRenderer() {
    glDeleteTextures(1, &shadowTexture_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    const GLuint buffers[] = {spriteBuffer_, cornerBuffer_, instanceBuffer_};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {spriteVao_, particleVao_};
    glDeleteVertexArrays(2, arrays);
}

void SceneRenderer::render(Scene& scene, const Camera& camera, int width, int height) {
    // The list is rebuilt from the scene for this camera's frame; the overload below takes a ready
    // list and does not build one.
    builder_.build(scene, list_);
    ViewSetup view{camera.view(), camera.projection(), camera.transform().position(),
                   camera.background};
    render(scene, list_, view, width, height);
}

SceneRenderer::Sun SceneRenderer::sunOf(Scene& scene) const {
    // The first light that is active and enabled is the sun; others after it have no effect. Its
    // forward axis is the way the light travels, so the negated axis points towards the sun.
    for (DirectionalLight* light : scene.findAll<DirectionalLight>())
        if (light->isActiveAndEnabled())
            return {-light->transform().forward(), light->color * light->intensity, light->skyColor,
                    light->groundColor, light->shadowStrength};
    // Without a light, the component's own default values are used with a fixed direction, so the
    // scene is still lit.
    const DirectionalLight defaults;
    return {glm::normalize(Vec3(0.45f, 1.0f, -0.35f)), defaults.color * defaults.intensity,
            defaults.skyColor, defaults.groundColor, defaults.shadowStrength};
}

void SceneRenderer::render(Scene& scene, const DrawList& list, const ViewSetup& view, int width,
                           int height) {
    drawCalls_ = 0;
    GLint target = 0;
    // Remembered before the shadow pass binds its own framebuffer, so the frame ends up in the
    // target the caller bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    const Sun sun = sunOf(scene);
    const ShadowBox light = lightMatrix(list, sun.towards, view);
    shadowPass(list, light.matrix);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    glViewport(0, 0, width, height);
    glClearColor(view.background.x, view.background.y, view.background.z, view.background.w);
    glClearStencil(0);
    // Clearing obeys the depth write mask, which is why the passes turn it back on when they
    // finish. The stencil value 0 is what the outline pass takes as not yet marked.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    opaquePass(list, view, sun, light);
    outlinePass(list, view);
    effectsPass(list, view);
    meshes_.collect();
}

// The sun's orthographic box: across, the part of the casters' box that the view sees up to
// kShadowDistance (so the map's texels go where the camera looks); along the light, every
// caster, so things out of view still cast into it. The size is rounded up and the corner
// snapped to whole texels, so shadow edges keep still while the camera moves.
SceneRenderer::ShadowBox SceneRenderer::lightMatrix(const DrawList& list, const Vec3& towardsSun,
                                                    const ViewSetup& view) const {
    // lookAt needs an up vector that is not parallel to the view direction, so a sun almost
    // straight overhead uses z instead of y.
    const Vec3 up = std::abs(towardsSun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 toLight = glm::lookAtRH(Vec3(0), -towardsSun, up);
    Bounds casters;
    for (const DrawItem& item : list.items) {
        if (!isMesh(item) || !item.castShadows || !item.mesh || item.mesh->bounds().empty())
            continue;
        const Bounds& b = item.mesh->bounds();
        // All eight corners are turned into light space, since two opposite corners of a rotated
        // box do not bound it. The bits of the number choose the side: corner 5 (binary 101) takes
        // max x, min y and max z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                         (corner & 4) ? b.max.z : b.min.z);
            casters.encapsulate(Vec3(toLight * (item.world * Vec4(p, 1))));
        }
    }
    // Without casters a single point at the origin keeps the bounds from being empty. The steps
    // below then give the smallest box, 0.5 by 0.5 across and 1 deep.
    if (casters.empty()) casters.encapsulate(Vec3(toLight * Vec4(0, 0, 0, 1)));
    Bounds seen;
    const Mat4 toWorld = glm::inverse(view.view);
    // Half the view's width and height at one metre ahead. A projection[1][1] of 1.732 gives
    // 0.577, so at 25 metres the view reaches about 14.4 metres up and down.
    const float tx = 1 / view.projection[0][0], ty = 1 / view.projection[1][1];
    // The camera's position and the four far corners form a pyramid that holds the view up to
    // kShadowDistance. Ahead of the camera is positive z here.
    seen.encapsulate(Vec3(toLight * toWorld[3]));
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
        const Vec4 far(corner.x * tx * kShadowDistance, corner.y * ty * kShadowDistance,
                       kShadowDistance, 1);
        seen.encapsulate(Vec3(toLight * (toWorld * far)));
    }
    Vec2 lo = glm::max(Vec2(casters.min), Vec2(seen.min));
    Vec2 hi = glm::min(Vec2(casters.max), Vec2(seen.max));
    // When the view and the casters do not overlap across the light, the overlap has no area, so
    // the whole casters' box is used instead.
    if (lo.x >= hi.x || lo.y >= hi.y) lo = Vec2(casters.min), hi = Vec2(casters.max);
    // The 0.1 leaves a small margin. An overlap 3.2 wide becomes 3.3, rounds up to 3.5, and gives
    // texels of 3.5 / 2048, about 0.0017. As the size changes only in steps of 0.5, the texel size
    // stays the same through small camera moves, which the snapping of the corner depends on.
    const Vec2 size = glm::max(glm::ceil((hi - lo + 0.1f) / kShadowStep) * kShadowStep, 0.5f);
    const Vec2 texel = size / float(kShadowSize);
    lo = glm::floor((lo - 0.05f) / texel) * texel;
    // The light looks down its negative z axis, so distance is -z and the largest z is nearest.
    // Casters from z = -4 to 6 give planes at -6.5 and 4.5, with half a metre to spare at both
    // ends.
    const float nearest = -casters.max.z - 0.5f, farthest = -casters.min.z + 0.5f;
    const Mat4 box = glm::orthoRH_NO(lo.x, lo.x + size.x, lo.y, lo.y + size.y, nearest, farthest);
    // A texel of depth (in the map's 0..1 range), and surfaces looked up two texels out.
    const float texelSize = std::max(texel.x, texel.y);
    return {box * toLight, texelSize / (farthest - nearest), 2 * texelSize};
}

// Skinned meshes blend their bone palette in the vertex shader; the streamed vertices, when a
// mesh has them, are blend-shaped (or posed on the CPU, with no palette).
void SceneRenderer::bindGeometry(const DrawItem& item, ShaderProgram& program) {
    if (!item.posedPositions.empty()) {
        meshes_.bindPosed(item.mesh, item.posedPositions, item.posedNormals);
    } else {
        meshes_.bind(item.mesh);
    }
    program.set("boneCount", int(item.bonePalette.size()));
    program.set("bones", item.bonePalette);
}

void SceneRenderer::drawMeshItem(const DrawItem& item, ShaderProgram& program) {
    bindGeometry(item, program);
    program.set("model", item.world);
    const SubMesh run = item.mesh->subMesh(item.subMesh);
    glDrawElements(GL_TRIANGLES, GLsizei(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(run.firstIndex) * sizeof(uint32_t)));
    ++drawCalls_;
}

void SceneRenderer::shadowPass(const DrawList& list, const Mat4& light) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Both sides of each face are drawn, so thin or open meshes cast a shadow whichever way they
    // face the sun.
    glDisable(GL_CULL_FACE);
    shadow_.use();
    shadow_.set("lightViewProjection", light);
    // Transparent items are left out: the map holds only depth, so they would cast a full shadow.
    for (const DrawItem& item : list.items)
        if (isMesh(item) && item.mesh && item.castShadows && !transparent(item))
            drawMeshItem(item, shadow_);
}

void SceneRenderer::opaquePass(const DrawList& list, const ViewSetup& view, const Sun& sun,
                               const ShadowBox& light) {
    lit_.use();
    lit_.set("viewProjection", view.projection * view.view);
    lit_.set("lightViewProjection", light.matrix);
    lit_.set("shadowBias", light.bias);
    lit_.set("shadowNormalOffset", light.normalOffset);
    lit_.set("sunDirection", glm::normalize(sun.towards));
    lit_.set("sunColor", sun.color);
    lit_.set("skyColor", sun.sky);
    lit_.set("groundColor", sun.ground);
    lit_.set("cameraPosition", view.position);
    lit_.set("shadowStrength", sun.shadowStrength);
    lit_.set("baseMap", 0);
    lit_.set("shadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Unit 0 stays active from here on, so the base textures bound here and in the effects pass do
    // not replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    // Opaque first, then transparent ones far to near.
    std::vector<const DrawItem*> order;
    for (const DrawItem& item : list.items)
        if (isMesh(item) && item.mesh && item.material) order.push_back(&item);
    auto depth = [&](const DrawItem* i) { return glm::distance(Vec3(i->world[3]), view.position); };
    std::stable_sort(order.begin(), order.end(), [&](const DrawItem* a, const DrawItem* b) {
        if (transparent(*a) != transparent(*b)) return !transparent(*a);
        // Opaque items compare as equal, so the stable sort keeps them in list order; the depth
        // buffer settles what is visible.
        if (!transparent(*a)) return false;
        // Sorting order wins over distance: order 0 at 8 metres, order 0 at 3 metres, then order 1
        // at 5 metres.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return depth(a) > depth(b);
    });
    for (const DrawItem* item : order) {
        const Material& m = *item->material;
        const bool blend = m.flags().transparent;
        blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces test depth but do not write it, so they do not hide what is drawn
        // after them, such as outlines and effects.
        glDepthMask(blend ? GL_FALSE : GL_TRUE);
        if (m.flags().doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            // Meshes wind counter-clockwise seen from outside in our left-handed world, which
            // the left-handed projection shows clockwise on screen.
            glFrontFace(GL_CW);
        }
        lit_.set("baseColor", m.color());
        lit_.set("unlit", m.flags().unlit ? 1 : 0);
        lit_.set("flatShaded", m.flags().flatShaded ? 1 : 0);
        lit_.set("receiveShadows", item->receiveShadows ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, textures_.get(m.mainTexture()));
        drawMeshItem(*item, lit_);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Whether the bound framebuffer has a stencil buffer (the window may have been made without).
bool SceneRenderer::hasStencil() const {
    GLint bound = 0, type = GL_NONE, bits = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // The window's own framebuffer is number 0 and names its stencil differently from a
    // framebuffer object.
    const GLenum attachment = bound ? GL_STENCIL_ATTACHMENT : GL_STENCIL;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // Asking for the size of an attachment that is not there is a GL error, so the type is checked
    // first.
    if (type == GL_NONE) return false;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
    return bits > 0;
}

// The rim is the mesh's back faces pushed out along the normals, drawn only outside the
// outlined objects' silhouettes (marked in the stencil first), so a hidden part of the rim can
// take the back colour without covering the object itself. Each pixel of rim is drawn once.
void SceneRenderer::outlinePass(const DrawList& list, const ViewSetup& view) {
    outlined_.clear();
    for (const DrawItem& item : list.items)
        if (isMesh(item) && item.mesh && item.outline.on && item.outline.width > 0)
            outlined_.push_back(&item);
    if (outlined_.empty()) return;
    outline_.use();
    outline_.set("viewProjection", view.projection * view.view);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    const bool stencil = hasStencil();
    if (stencil) {
        glEnable(GL_STENCIL_TEST);
        // First step: every pixel the outlined meshes cover is set to 1. Depth testing is off so
        // that parts behind other objects are marked too, and colour and depth stay untouched.
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        glDisable(GL_DEPTH_TEST);
        glCullFace(GL_BACK);
        // At zero width the mesh is not pushed out, so the mark is the silhouette itself.
        outline_.set("width", 0.0f);
        for (const DrawItem* item : outlined_)
            drawMeshItem(*item, outline_);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        // Second step: rims pass only where the stencil is still 0. A drawn pixel goes to 1 and is
        // refused from then on, so overlapping rims do not blend twice. A pixel that fails the
        // depth test keeps its 0 and is left for the hidden rims.
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    }
    glCullFace(GL_FRONT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without a stencil only this part is drawn; hidden rims would then cover the objects
    // themselves.
    drawRims(view, false);
    if (stencil) {
        // The reversed test passes where something nearer is already in the depth buffer, which is
        // just where the rim is hidden. LESS has to come back, as the other passes count on it.
        glDepthFunc(GL_GREATER);
        drawRims(view, true);
        glDepthFunc(GL_LESS);
        glDisable(GL_STENCIL_TEST);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
}

void SceneRenderer::drawRims(const ViewSetup& view, bool hidden) {
    // Hidden rims lie behind what is drawn, so writing their depth would replace the nearer
    // values.
    glDepthMask(hidden ? GL_FALSE : GL_TRUE);
    for (const DrawItem* item : outlined_) {
        const Vec4 colour = hidden ? item->outline.backColor : item->outline.color;
        // A rim with no opacity is skipped, since drawing it would still mark the stencil and
        // could write depth.
        if (colour.w <= 0) continue;
        // The width is in pixels of the 1080 x 1920 reference screen: turn it into metres at
        // the object's distance, so the rim looks alike near and far.
        const float distance = glm::distance(Vec3(item->world[3]), view.position);
        // A width of 6 at 10 metres with projection[1][1] of 1.732 gives 6 / 1920 * 2 * 10 /
        // 1.732, about 0.036 metres.
        const float metres =
            item->outline.width / 1920.0f * 2.0f * distance / view.projection[1][1];
        outline_.set("color", colour);
        outline_.set("width", metres);
        drawMeshItem(*item, outline_);
    }
}

// Blended and not written to the depth buffer, so effects never hide each other: the order
// is by sorting order, then far to near.
void SceneRenderer::effectsPass(const DrawList& list, const ViewSetup& view) {
    effects_.clear();
    // The material is required here because drawLine() and drawParticles() use it unchecked.
    for (const DrawItem& item : list.items)
        if (item.material && (item.kind == DrawKind::Line || item.kind == DrawKind::Particles))
            effects_.push_back(&item);
    if (effects_.empty()) return;
    auto depth = [&](const DrawItem* i) { return glm::distance(Vec3(i->world[3]), view.position); };
    std::stable_sort(effects_.begin(), effects_.end(), [&](const DrawItem* a, const DrawItem* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return depth(a) > depth(b);
    });
    // Ribbons and particle quads are flat, so neither side is culled. Depth testing is still on,
    // so solid objects in front hide them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem* item : effects_)
        item->kind == DrawKind::Line ? drawLine(*item, view) : drawParticles(*item, view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::drawLine(const DrawItem& item, const ViewSetup& view) {
    auto* line = dynamic_cast<LineRenderer*>(item.renderer.get());
    if (!line) return;
    line->buildRibbon(view.position, ribbon_);
    spriteVertices_.clear();
    // The ribbon is a strip: each pair of vertices with the next makes two triangles.
    for (size_t i = 0; i + 3 < ribbon_.size(); i += 2)
        for (int k : {0, 1, 2, 2, 1, 3}) {
            const LineVertex& v = ribbon_[i + size_t(k)];
            spriteVertices_.insert(spriteVertices_.end(),
                                   {v.position.x, v.position.y, v.position.z, v.color.x, v.color.y,
                                    v.color.z, v.color.w, v.uv.x, v.uv.y});
        }
    if (spriteVertices_.empty()) return;
    sprite_.use();
    sprite_.set("viewProjection", view.projection * view.view);
    sprite_.set("baseMap", 0);
    sprite_.set("baseColor", item.material->color());
    glBindTexture(GL_TEXTURE_2D, textures_.get(item.material->mainTexture()));
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteVertices_.size() * sizeof(float)),
                 spriteVertices_.data(), GL_STREAM_DRAW);
    // Nine floats make one vertex, as laid out in makeEffectBuffers().
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(spriteVertices_.size() / 9));
    ++drawCalls_;
}

void SceneRenderer::drawParticles(const DrawItem& item, const ViewSetup& view) {
    instances_.clear();
    for (const Particle& p : item.particles) {
        // Centres are moved to world space here, while the size is scaled by particleScale alone.
        // The size travels in the fourth component.
        instances_.emplace_back(Vec3(item.world * Vec4(p.position, 1)),
                                p.size * item.particleScale);
        instances_.push_back(p.color);
    }
    if (instances_.empty()) return;
    const Mat4 toWorld = glm::inverse(view.view);
    particle_.use();
    particle_.set("viewProjection", view.projection * view.view);
    // The first two columns of the inverse view are the camera's right and up axes in the world,
    // from which quads facing the camera can be built.
    particle_.set("cameraRight", Vec3(toWorld[0]));
    particle_.set("cameraUp", Vec3(toWorld[1]));
    particle_.set("baseMap", 0);
    particle_.set("baseColor", item.material->color());
    particle_.set("roundParticles", item.material->mainTexture() ? 0 : 1);
    glBindTexture(GL_TEXTURE_2D, textures_.get(item.material->mainTexture()));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Vec4)), instances_.data(),
                 GL_STREAM_DRAW);
    // Four corners for each instance, and two Vec4s for each particle, so 10 entries draw 5 quads
    // in one call.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(instances_.size() / 2));
    ++drawCalls_;
}

}  // namespace snoozle
