#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace snoozle {

/// How the simulated ads answer (`--ads`): every load fills, no load fills, or loads fill and
/// every show fails to display.
enum class AdsMode { Fill, NoFill, FailShow };

/// What the command line asks for.
struct LaunchOptions {
    bool headless = false;
    bool help = false;
    bool verbose = false;
    bool checkScenes = false;
    std::optional<int> scene;   ///< build index to open first (default 0)
    std::optional<int> level;   ///< stored as "CurrentLevel" before the first scene
    std::optional<int> frames;  ///< run length (with a script: the most frames it may take)
    std::optional<double> seconds;
    double frameTime = 1.0 / 60.0;
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string assetsDir;  ///< the build folder holding build.json (default: the game's assets)
    std::string script;
    std::string record;
    std::string screenshot;    ///< a PNG of the last frame, written when the run ends
    std::string remoteConfig;  ///< JSON file of the publisher SDK's remote values
    AdsMode ads = AdsMode::Fill;
};

/// Parses the game's command line; bad values give a clear error instead of a guess.
class CommandLine {
  public:
    /// Parses argv; on failure returns nothing and sets error to a message naming the option.
    static std::optional<LaunchOptions> parse(const std::vector<std::string>& args,
                                              std::string& error);
    /// The usage text.
    static const char* usage();
    /// The `--ads` value that names a mode, or nothing.
    static std::optional<AdsMode> adsMode(const std::string& name);
};

}  // namespace snoozle
