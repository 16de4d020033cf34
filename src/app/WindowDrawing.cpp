/*
 * Draws the game's frame into a multisampled target, resolves it and later copies the resolved
 * picture into the window. drawFrame has to run before present or screenshot has a picture to use,
 * and the same frame can be presented many times. Window items go onto a separate copy, so the
 * frame itself, which screenshot reads, stays free of them.
 */
#include "app/WindowDrawing.hpp"

#include <epoxy/gl.h>

#include "app/Letterbox.hpp"
#include "app/WindowOverlay.hpp"
#include "platform/gl/GraphicsError.hpp"
#include "platform/scene/AssetsFolder.hpp"

namespace snoozle {
namespace {
// The framebuffer a single-sample target binds, so it can be drawn into by a copy.
GLuint framebufferOf(const RenderTarget& target) {
    // The id is found by binding, so the target is left bound when this returns.
    target.bind();
    GLint id = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &id);
    return GLuint(id);
}

void copy(GLuint from, GLuint to, int w, int h, Vec2 at, Vec2 size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, w, h, int(at.x), int(at.y), int(at.x + size.x), int(at.y + size.y),
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
}
}  // namespace

WindowDrawing::WindowDrawing(const std::filesystem::path& assetRoot)
    : renderer_(engineFile(assetRoot, "shaders"), assetRoot) {}

WindowDrawing::~WindowDrawing() {
    if (shown_) glDeleteFramebuffers(1, &shown_);
}

void WindowDrawing::resize(std::unique_ptr<RenderTarget>& target, int w, int h, int samples) {
    // samples is not compared, so a target must ask for the same count on every call, as frame_
    // and window_ do.
    if (!target || target->width() != w || target->height() != h)
        target = std::make_unique<RenderTarget>(w, h, samples);
}

void WindowDrawing::drawFrame(Scene& scene, WindowOverlay& overlay, Vec2 viewSize) {
    // A view of zero or a fraction of a pixel, such as 0.4, still gets a 1-pixel target.
    const int w = std::max(1, int(viewSize.x)), h = std::max(1, int(viewSize.y));
    resize(frame_, w, h, kSamples);
    frame_->bind();
    renderer_.draw(scene, w, h);
    // The layout fills the window items too, which present later reads without laying out again.
    overlay.layout();
    UiRenderer& ui = renderer_.uiRenderer();
    ui.render(overlay.serviceItems(), w, h);
    uiDraws_ = renderer_.uiDrawCalls() + ui.drawCalls();
    frame_->resolve();
}

// A read framebuffer on the frame's resolved texture: a multisampled buffer cannot be
// copied to another size, the resolved one can.
unsigned WindowDrawing::shownFramebuffer() {
    if (!shown_) glGenFramebuffers(1, &shown_);
    // A resize replaces frame_ and its texture, so the framebuffer is attached anew when the
    // texture differs.
    if (shownTexture_ != frame_->colorTexture()) {
        shownTexture_ = frame_->colorTexture();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, shown_);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               shownTexture_, 0);
    }
    return shown_;
}

void WindowDrawing::present(const Letterbox& box, Vec2 drawable, const WindowOverlay& overlay,
                            bool windowItems) {
    if (!frame_) return;
    const int w = frame_->width(), h = frame_->height();
    GLuint source = shownFramebuffer();
    if (windowItems && !overlay.windowItems().empty()) {
        resize(window_, w, h, 1);
        const GLuint target = framebufferOf(*window_);
        copy(source, target, w, h, {0, 0}, {w, h});
        window_->bind();
        renderer_.uiRenderer().render(overlay.windowItems(), w, h);
        source = target;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, int(drawable.x), int(drawable.y));
    // The scissor test would cut both the clear, which paints the black bars, and the copy that
    // follows.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    copy(source, 0, w, h, box.origin(), box.size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool WindowDrawing::screenshot(const std::filesystem::path& file, std::string& error) const {
    if (!frame_) {
        error = "no frame has been drawn yet";
        return false;
    }
    try {
        frame_->read().writePng(file);
    } catch (const GraphicsError& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace snoozle
