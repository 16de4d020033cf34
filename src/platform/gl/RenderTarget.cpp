/*
 * Owns the GL objects for drawing off screen and reading the result back. With one sample, drawing
 * goes straight to a framebuffer whose colour is a texture; with more, it goes to a second,
 * multisampled framebuffer, and resolve() copies the colour into the texture. The constructor
 * builds and checks both, read() resolves before it fetches pixels, and release() frees everything
 * for the destructor and for a failed constructor. A GL context has to be current throughout.
 */
#include "platform/gl/RenderTarget.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/gl/GraphicsError.hpp"

namespace snoozle {
namespace {

std::string sizeName(int width, int height) {
    return "render target " + std::to_string(width) + " x " + std::to_string(height);
}

// Refused up front, before anything is allocated: a driver given a size past its limits
// reports only a bare GL error, which would not say what was wrong.
void checkSize(int width, int height) {
    GLint textureLimit = 0, bufferLimit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureLimit);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &bufferLimit);
    // The colour is a texture and the depth a renderbuffer, so both limits apply: 16384 and 8192
    // allow 8192.
    const int limit = std::min(textureLimit, bufferLimit);
    if (width < 1 || height < 1)
        throw GraphicsError(sizeName(width, height), "a side is less than one pixel");
    if (width > limit || height > limit)
        throw GraphicsError(
            sizeName(width, height),
            "a side is larger than the driver's limit of " + std::to_string(limit) + " pixels");
}

// Why the bound framebuffer cannot be drawn into, or "" when it can.
std::string incompleteness() {
    // Tested before the status, as a failed allocation is the more useful reason. It relies on the
    // constructor having emptied the error queue.
    if (const GLenum error = glGetError(); error == GL_OUT_OF_MEMORY) return "out of video memory";
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return "";
    char code[32];
    std::snprintf(code, sizeof code, "0x%04x", unsigned(status));
    return std::string("the driver refuses it (framebuffer status ") + code + ")";
}

GLuint depthStencil(int width, int height, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // Zero samples means plain storage, which matches the single-sampled colour texture; a
    // framebuffer with mixed sample counts is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0,
                                     GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer);
    return buffer;
}

}  // namespace

RenderTarget::RenderTarget(int width, int height, int samples)
    : width_(width), height_(height), samples_(1) {
    checkSize(width, height);
    GLint limit = 1, bound = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &limit);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // With a driver limit of 8, a request for 16 gives 8, and 0 gives 1.
    samples_ = std::clamp(samples, 1, std::max(1, int(limit)));
    while (glGetError() != GL_NO_ERROR) {
    }  // earlier errors are not this target's
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    // When multisampling, depth is needed only where drawing happens, so makeMultisampled() makes
    // it instead.
    if (samples_ == 1) depth_ = depthStencil(width, height, 1);
    std::string why = incompleteness();
    if (why.empty() && samples_ > 1) why = makeMultisampled();
    // Put back before the throw below, so the caller's binding survives a failure too.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    if (!why.empty()) {
        release();  // a constructor that throws gets no destructor
        throw GraphicsError(sizeName(width, height), why);
    }
}

// The buffer drawn into when multisampling; the plain one above only receives the resolve.
std::string RenderTarget::makeMultisampled() {
    glGenFramebuffers(1, &multiFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, multiFramebuffer_);
    glGenRenderbuffers(1, &multiColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, multiColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multiColor_);
    multiDepth_ = depthStencil(width_, height_, samples_);
    return incompleteness();
}

RenderTarget::~RenderTarget() {
    release();
}

void RenderTarget::release() {
    // Names never made are still 0, which GL ignores when deleting, so a half-built target can be
    // released.
    const GLuint buffers[] = {depth_, multiColor_, multiDepth_};
    glDeleteRenderbuffers(3, buffers);
    glDeleteTextures(1, &color_);
    const GLuint framebuffers[] = {framebuffer_, multiFramebuffer_};
    glDeleteFramebuffers(2, framebuffers);
    framebuffer_ = color_ = depth_ = multiFramebuffer_ = multiColor_ = multiDepth_ = 0;
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? multiFramebuffer_ : framebuffer_);
    // The viewport belongs to the context, not the framebuffer, so binding alone would keep the
    // previous one.
    glViewport(0, 0, width_, height_);
}

void RenderTarget::resolve() const {
    if (samples_ == 1) return;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multiFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // Both rectangles have the same size, as GL demands when the source is multisampled. Depth and
    // stencil are not copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
}

Picture RenderTarget::read() const {
    resolve();
    Picture image{width_, height_, std::vector<uint8_t>(size_t(width_) * size_t(height_) * 4)};
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // glReadPixels cannot read a multisampled framebuffer, so the resolved one is read.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Rows without padding fit the vector exactly; at an alignment of 8, a row of 3 pixels would
    // take 16 bytes, not 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    image.flipRows();  // GL reads the bottom row first
    return image;
}

}  // namespace snoozle
