/*
 * Answers the engine's screenshot hook by drawing the current scene into an offscreen target and
 * saving it as a PNG. take() goes through ready(), which makes the context and renderer on first
 * use, then sizes the target to the main camera, draws and writes the file. GraphicsError is
 * turned into false with a reason, and a failed set-up is kept in failure_.
 */
#include "platform/gl/OffscreenScreenshots.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gl/FrameRenderer.hpp"
#include "platform/gl/GraphicsError.hpp"
#include "platform/gl/OffscreenContext.hpp"
#include "platform/gl/RenderTarget.hpp"
#include "platform/trace/ScreenshotHook.hpp"

namespace snoozle {

namespace {
constexpr int kSamples = 4;  // smooth edges, as the window's multisampling gives
}

OffscreenScreenshots::OffscreenScreenshots(std::filesystem::path shaderFolder,
                                           std::filesystem::path assetRoot)
    : shaderFolder_(std::move(shaderFolder)),
      assetRoot_(assetRoot.empty() ? (shaderFolder_ / "..").lexically_normal()
                                   : std::move(assetRoot)) {
    ScreenshotHook::set([this](const std::filesystem::path& file, std::string& error) {
        return take(file, error);
    });
}

OffscreenScreenshots::~OffscreenScreenshots() {
    // The hook holds this object's address, so it is cleared before anything it would use is gone.
    ScreenshotHook::set({});
    // GL objects go before their context.
    target_.reset();
    renderer_.reset();
    context_.reset();
}

// Makes the context and renderer once; a failure is remembered, so later screenshots say the
// same thing at once instead of trying again every time.
bool OffscreenScreenshots::ready(std::string& error) {
    if (renderer_) return true;
    if (!failure_.empty()) {
        error = failure_;
        return false;
    }
    std::string why;
    context_ = OffscreenContext::create(why);
    if (!context_) {
        failure_ = error = "no offscreen OpenGL: " + why;
        return false;
    }
    try {
        renderer_ = std::make_unique<FrameRenderer>(shaderFolder_, assetRoot_);
    } catch (const GraphicsError& e) {
        failure_ = error = e.what();
        return false;
    }
    return true;
}

bool OffscreenScreenshots::take(const std::filesystem::path& file, std::string& error) {
    if (!ready(error)) return false;
    const Camera* camera = Camera::main();
    if (!camera) {
        error = "the scene has no camera to take a screenshot with";
        return false;
    }
    const Vec2 size = camera->pixelSize();
    // RenderTarget refuses a side under one pixel, so a side of 0.6, which truncates to 0, becomes
    // 1.
    const int w = std::max(1, int(size.x)), h = std::max(1, int(size.y));
    context_->makeCurrent();
    try {
        // The target is kept between pictures and made anew only when the camera's pixel size
        // changes.
        if (!target_ || target_->width() != w || target_->height() != h)
            target_ = std::make_unique<RenderTarget>(w, h, kSamples);
        target_->bind();
        renderer_->draw(Engine::current().scene(), w, h);
        target_->read().writePng(file);
    } catch (const GraphicsError& e) {
        // Not stored in failure_, so the next picture is tried afresh.
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace snoozle
