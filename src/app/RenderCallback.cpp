/*
 * Passes the render step to the stored function, if there is one.
 */
#include "app/RenderCallback.hpp"

namespace snoozle {

void RenderCallback::render(Scene& scene) {
    if (fn_) fn_(scene);
}

}  // namespace snoozle
