/*
 * Blocks in a plain loop; the last frame leads to finish() without a rest().
 */
#include "app/FrameDriver.hpp"

namespace snoozle {

int FrameDriver::run(const std::function<bool()>& frame, const std::function<void()>& rest,
                     const std::function<int()>& finish) {
    while (frame())
        rest();
    return finish();
}

}  // namespace snoozle
