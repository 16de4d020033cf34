// The browser's frame driver: the page's animation frames run the window's frames (the
// browser paces them to the display), and the store's folder is copied to the browser's
// storage after each frame that wrote to it (cmake/web/pre.js). A hidden page stands still:
// one frame right away lets the game see the window hidden (it pauses and draws its shade),
// then the loop and the sound stop until the page shows again.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/stack.h>

#include "app/FrameDriver.hpp"

namespace snoozle {
namespace {

struct PageLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

// Counts the frame for the page and saves the store when it changed (cmake/web/pre.js).
void afterFrame() {
    EM_ASM(Module.snoozleAfterFrame(););
}

void end(PageLoop& loop) {
    emscripten_cancel_main_loop();
    const int status = loop.finish();
    afterFrame();
    emscripten_force_exit(status);
}

void runFrame(void* arg) {
    auto* loop = static_cast<PageLoop*>(arg);
    const bool more = loop->frame();
    afterFrame();
    if (!more) end(*loop);
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
    if (event->hidden) {
        runFrame(arg);
        emscripten_pause_main_loop();
        EM_ASM(Module.snoozleSound(false););
    } else {
        EM_ASM(Module.snoozleSound(true););
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

}  // namespace

int FrameDriver::run(const std::function<bool()>& frame, const std::function<void()>&,
                     const std::function<int()>& finish) {
    // Kept for the page's life: the frames run from the browser's event loop after this call
    // hands control to it. The game's objects live in the frames of this call's callers, which
    // are left without their destructors running; but the exception handling's stack restores
    // give their stack memory back on the way out, so the page keeps it reserved (cmake/web/pre.js)
    // and every later call into the game (a frame, a touch, the sound) runs below it.
    auto* loop = new PageLoop{frame, finish};
    EM_ASM({ Module.snoozleStackFloor = $0; }, emscripten_stack_get_current());
    // After the window's own handler (registered when it opened), so its event is queued.
    emscripten_set_visibilitychange_callback(loop, false, visibilityChanged);
    emscripten_set_main_loop_arg(runFrame, loop, 0, true);
    return 0;  // not reached: the browser runs the loop
}

}  // namespace snoozle
