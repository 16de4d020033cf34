#pragma once

namespace snoozle {

/// The game's name and version, as the runner and the window title show them.
struct GameInfo {
    static constexpr const char* kName = "Snoozle";
    static constexpr const char* kVersion = "0.1.0";
    /// "Snoozle 0.1.0".
    static const char* title();
};

}  // namespace snoozle
