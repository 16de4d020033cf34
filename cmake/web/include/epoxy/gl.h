/* The browser build's OpenGL: WebGL2 through emscripten's GLES 3.0 header, under the name the
 * renderer includes on the desktop (libepoxy), so the renderer is the same source on both. */
#pragma once
#include <GLES3/gl3.h>
