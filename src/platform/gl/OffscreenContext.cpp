/*
 * Makes an OpenGL 3.3 core context through EGL without any window or surface. Creation goes from
 * display to API to config to context, then makes the context current; a step that fails returns
 * null and leaves its name and EGL's error code in the error string. With no surface there is no
 * default framebuffer to draw into, so a framebuffer object must be bound before drawing.
 */
#include "platform/gl/OffscreenContext.hpp"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace snoozle {
namespace {

std::string hex(EGLint code) {
    char buf[16];
    // Pads to at least four digits, so 12289 becomes 0x3001, the way EGL's error codes are usually
    // written.
    std::snprintf(buf, sizeof buf, "0x%04x", unsigned(code));
    return buf;
}

EGLDisplay openDisplay() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The surfaceless platform needs no display server. A non-null function pointer does not prove
    // the platform is supported, so the display must also initialise; otherwise the default
    // display is tried.
    if (getPlatformDisplay) {
        EGLDisplay d =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    return d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor) ? d : EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(std::string& error) {
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        // eglGetError reports on the latest EGL call only, so it is read before any other call is
        // made.
        error = "no EGL display (" + hex(eglGetError()) + ")";
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL has no desktop OpenGL (" + hex(eglGetError()) + ")";
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // No surface type is asked for, so EGL's default applies and only configs that can draw to
    // windows match. Where the display has none, count stays 0 and the context is made without a
    // config.
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR,
                                          EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = "cannot create an OpenGL 3.3 core context (" + hex(eglGetError()) + ")";
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> made(new OffscreenContext());
    made->display_ = display;
    made->context_ = context;
    made->makeCurrent();
    return made;
}

OffscreenContext::~OffscreenContext() {
    auto display = static_cast<EGLDisplay>(display_);
    // A context that is still current is only marked for deletion, so it is released first. The
    // display stays initialised, as EGL gives the same one to other users in the process.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(context_));
}

void OffscreenContext::makeCurrent() {
    eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                   static_cast<EGLContext>(context_));
}

std::string OffscreenContext::description() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null when no context is current, and the missing part then shows as a
    // question mark.
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

}  // namespace snoozle
