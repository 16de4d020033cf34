#include "platform/gl/FrameRenderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/camera/Camera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gl/GraphicsError.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/ui/UISystem.hpp"

namespace snoozle {
namespace {

/// What a camera sees at an aspect (the camera's own projection uses the screen's).
ViewSetup viewOf(const Camera& camera, float aspect) {
    // The projection is left-handed with clip depth from -1 to 1, GL's default range. The field of
    // view is in degrees and taken as the vertical angle, so a wider aspect shows more at the
    // sides.
    return {camera.view(),
            glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearClip,
                                  camera.farClip),
            camera.transform().position(), camera.background};
}

}  // namespace

FrameRenderer::FrameRenderer(const std::filesystem::path& shaderFolder,
                             const std::filesystem::path& assetRoot)
    : scene_(shaderFolder), ui_(shaderFolder, assetRoot) {}

FrameRenderer::~FrameRenderer() = default;

unsigned FrameRenderer::renderTextureId(const std::string& name) const {
    auto it = targets_.find(name);
    return it != targets_.end() ? it->second.target->colorTexture() : 0;
}

void FrameRenderer::draw(Scene& scene, int width, int height) {
    sceneDrawCalls_ = uiDrawCalls_ = textureCameras_ = 0;
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    builder_.build(scene, list_);
    uiItems_ = &frameUiList(scene).items();
    drawTextureCameras(scene);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(screen));
    if (Camera* camera = screenCamera(scene)) {
        drawView(scene, *camera, height > 0 ? float(width) / float(height) : 1.0f, width, height);
    } else {
        const Vec4 clear = ViewSetup{}.background;
        glViewport(0, 0, width, height);
        glClearColor(clear.x, clear.y, clear.z, clear.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    ui_.render(*uiItems_, width, height);
    uiDrawCalls_ += ui_.drawCalls();
}

// The running engine's scene shares the UI system's list of the frame with its input step;
// any other scene is laid out here.
const UiDrawList& FrameRenderer::frameUiList(Scene& scene) {
    UISystem* ui = UISystem::current();
    if (ui && &Engine::current().scene() == &scene) return ui->frameList(scene);
    uiList_.build(scene);
    return uiList_;
}

Camera* FrameRenderer::screenCamera(Scene& scene) {
    Camera* main = Camera::main();
    if (main && main->targetTexture.empty()) return main;
    for (Camera* c : scene.findAll<Camera>())
        if (c->isActiveAndEnabled() && c->targetTexture.empty()) return c;
    return nullptr;
}

void FrameRenderer::drawView(Scene& scene, const Camera& camera, float aspect, int width,
                             int height) {
    const ViewSetup view = viewOf(camera, aspect);
    scene_.render(scene, list_, view, width, height);
    sceneDrawCalls_ += scene_.drawCalls();
    ui_.renderWorld(*uiItems_, view.projection * view.view);
    uiDrawCalls_ += ui_.drawCalls();
}

void FrameRenderer::drawTextureCameras(Scene& scene) {
    std::vector<Camera*> cameras;
    for (Camera* c : scene.findAll<Camera>())
        if (c->isActiveAndEnabled() && !c->targetTexture.empty()) cameras.push_back(c);
    // Lower depth draws first, so a camera at depth 1 can show what one at depth 0 drew this
    // frame. Equal depths keep the order findAll gave them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras)
        drawIntoTexture(scene, *camera);
}

void FrameRenderer::drawIntoTexture(Scene& scene, Camera& camera) {
    const std::shared_ptr<RenderTexture> texture = textureOf(camera);
    if (!texture) return;
    const std::string& name = camera.targetTexture;
    RenderTarget* target = targetFor(name, *texture, camera);
    if (!target) return;
    // Anything in view that shows this texture draws white meanwhile: a texture cannot be
    // read while it is drawn into.
    showTexture(name, 0, *texture);
    target->bind();
    drawView(scene, camera, texture->aspect(), target->width(), target->height());
    target->resolve();
    // The new picture is published only after the resolve, so cameras later in the order and the
    // screen view sample the finished one.
    showTexture(name, target->colorTexture(), *texture);
    ++textureCameras_;
}

// A camera's render texture from the asset cache; a name that is none is logged once.
std::shared_ptr<RenderTexture> FrameRenderer::textureOf(const Camera& camera) {
    try {
        return RenderAssets::current().renderTexture(camera.targetTexture);
    } catch (const std::exception& e) {
        // The insert succeeds only for a name not seen before, so a bad name is logged on its
        // first frame and then stays quiet, even when another camera uses it too.
        if (reported_.insert(camera.targetTexture).second)
            Log::problem("Camera '" + camera.gameObject().name() +
                         "': field 'targetTexture': " + e.what() + "; the camera draws nothing");
        return nullptr;
    }
}

// The target is made again when the texture is resized. One that cannot be made is logged
// once and not tried again until the texture's size changes; the camera draws nothing.
RenderTarget* FrameRenderer::targetFor(const std::string& name, const RenderTexture& texture,
                                       const Camera& camera) {
    TextureTarget& slot = targets_[name];
    // At an unchanged version a failed slot returns at once without a retry, and a target of the
    // right size is reused. A new slot starts at version 0 with no target, so it falls through and
    // is made even when the texture's version is also 0.
    if (slot.version == texture.version()) {
        if (slot.failed) return nullptr;
        if (slot.target && slot.target->width() == texture.width() &&
            slot.target->height() == texture.height())
            return slot.target.get();
    }
    slot.target.reset();  // the old storage goes first
    slot.version = texture.version();
    slot.failed = false;
    try {
        // The sample count is read only here, so a change to it reaches an existing target when
        // that target is next made again.
        slot.target =
            std::make_unique<RenderTarget>(texture.width(), texture.height(), textureSamples_);
    } catch (const GraphicsError& e) {
        slot.failed = true;
        Log::problem("Camera '" + camera.gameObject().name() + "': render texture '" + name +
                     "': " + e.what() + "; the camera draws nothing");
    }
    return slot.target.get();
}

void FrameRenderer::showTexture(const std::string& name, unsigned glTexture,
                                const RenderTexture& texture) {
    // Both renderers are told separately; updating one alone would leave the other with the old
    // picture, or reading the texture while it is drawn into.
    scene_.textures().setRenderTexture(name, glTexture);
    ui_.setRenderTexture(name, glTexture, Vec2(float(texture.width()), float(texture.height())));
}

}  // namespace snoozle
