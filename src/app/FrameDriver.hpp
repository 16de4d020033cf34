#pragma once
#include <functional>

namespace snoozle {

/// Runs the window's frames the platform's way. On the desktop it loops, resting between
/// frames as the window asks; in the browser each animation frame of the page runs one frame,
/// which paces itself (src/web/). The frames and the game are the same code on both.
class FrameDriver {
  public:
    /// Runs frame() until it returns false, rest() after each frame where the platform does not
    /// pace the loop itself, then finish(), whose exit status is returned.
    static int run(const std::function<bool()>& frame, const std::function<void()>& rest,
                   const std::function<int()>& finish);
};

}  // namespace snoozle
