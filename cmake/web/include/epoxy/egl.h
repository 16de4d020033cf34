/* EGL as emscripten provides it; the browser build never runs headless, but links the same
 * offscreen code as the desktop. */
#pragma once
#include <EGL/egl.h>
#include <EGL/eglext.h>
/* A plain 0, which C++ also takes as the null display pointer the desktop's EGL expects. */
#undef EGL_DEFAULT_DISPLAY
#define EGL_DEFAULT_DISPLAY 0
