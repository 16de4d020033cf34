#include "app/CommandLine.hpp"

#include <charconv>
#include <limits>

namespace snoozle {
namespace {
template <class T>
bool parseNumber(const std::string& text, T& out, T min, T max) {
    T v{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}
}  // namespace

const char* CommandLine::usage() {
    return "usage: snoozle [--headless] [--frames N] [--seed N] [--data-dir DIR]\n"
           "  --headless      run the game loop without a window, with a fixed frame time\n"
           "  --frames N      stop after N frames (headless default: 600)\n"
           "  --seed N        seed of the game's random generator (0..4294967295)\n"
           "  --data-dir DIR  where saves live (default: $XDG_DATA_HOME/snoozle)\n";
}

std::optional<LaunchOptions> CommandLine::parse(const std::vector<std::string>& args,
                                                std::string& error) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.frames, 0, std::numeric_limits<int>::max())) {
                error = "--frames: '" + v + "' is not a frame count (a whole number >= 0)";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            uint32_t s = 0;
            if (!parseNumber(v, s, 0u, std::numeric_limits<uint32_t>::max())) {
                error = "--seed: '" + v + "' is not a seed (a whole number 0..4294967295)";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "--data-dir: the folder name is empty";
                return std::nullopt;
            }
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace snoozle
