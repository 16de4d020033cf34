#pragma once
#include <ostream>

#include "app/CommandLine.hpp"

namespace snoozle {

/// Runs the game loop without a window, with a fixed frame time, so runs repeat exactly.
class HeadlessRunner {
public:
    static constexpr int kDefaultFrames = 600;
    static constexpr double kFrameTime = 1.0 / 60.0;

    /// Runs as the options say and returns the process exit code.
    static int run(const LaunchOptions& options, std::ostream& out);
};

}  // namespace snoozle
