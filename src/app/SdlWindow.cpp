#include "app/SdlWindow.hpp"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace snoozle {
namespace {
// The GL driver makes and frees large buffers (frame targets, shader builds) from many threads.
// A fixed mmap threshold hands each one back to the system when freed (glibc otherwise raises
// the threshold and keeps them in the heap), and one arena keeps the driver's threads from
// holding a heap each. Set before the context makes those threads.
void keepHeapSmall() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
}

std::string sdlError(const std::string& what) {
    const char* why = SDL_GetError();
    return what + ": " + (why && *why ? why : "unknown reason");
}

void setContextVersion(int profile, int minor) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, Vec2 size,
                                           std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = sdlError("no display (SDL video would not start)");
        return nullptr;
    }
    keepHeapSmall();
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    setContextVersion(SDL_GL_CONTEXT_PROFILE_CORE, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The game draws into its own target with a depth buffer; the window only shows it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    w->window_ = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.x), int(size.y),
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = sdlError("cannot open a window");
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 90, 160);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        // A browser's WebGL2 (or a phone's GPU) has OpenGL ES 3.0, which the renderer speaks too.
        setContextVersion(SDL_GL_CONTEXT_PROFILE_ES, 0);
        w->context_ = SDL_GL_CreateContext(w->window_);
    }
    if (!w->context_) {
        error = sdlError("cannot make an OpenGL 3.3 core or ES 3.0 context");
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return w;
}

// The context goes before its window, and the subsystem last.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

// In pixels, which can exceed windowSize on a high-DPI display.
Vec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

bool SdlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::string SdlWindow::description() const {
    // Null without a current context, hence the question marks below.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

}  // namespace snoozle
