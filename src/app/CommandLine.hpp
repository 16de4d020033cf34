#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace snoozle {

/// What the command line asks for.
struct LaunchOptions {
    bool headless = false;
    bool help = false;
    int frames = -1;  ///< -1: until closed (window) or the default count (headless)
    std::optional<uint32_t> seed;
    std::string dataDir;
};

/// Parses the game's command line; bad values give a clear error instead of a guess.
class CommandLine {
public:
    /// Parses argv; on failure returns nothing and sets error to a message naming the argument.
    static std::optional<LaunchOptions> parse(const std::vector<std::string>& args,
                                              std::string& error);
    /// The usage text.
    static const char* usage();
};

}  // namespace snoozle
