#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "app/CommandLine.hpp"
#include "app/automation/ScriptProgram.hpp"

namespace snoozle {

class Engine;
class SceneSource;

/// Runs the game loop without a window, with a fixed frame time, so runs repeat exactly:
/// opens the first scene, then runs a script or a number of frames. Prints nothing unless
/// verbose; failures go to err.
class HeadlessRunner {
  public:
    static constexpr int kDefaultFrames = 600;

    /// Runs the game's build (or the one --assets names); returns the process exit code.
    static int run(const LaunchOptions& options, std::ostream& out, std::ostream& err);
    /// Runs with scenes from the given source (tests and tools build scenes by code).
    static int run(const LaunchOptions& options, std::unique_ptr<SceneSource> source,
                   std::ostream& out, std::ostream& err);
    /// Plays a prepared engine: the first frame, then the script or the run length, at the
    /// fixed frame time; then writes the recording and the --screenshot. Returns the exit code.
    static int play(const LaunchOptions& options, Engine& engine, const ScriptProgram* program,
                    std::ostream& out, std::ostream& err);
    /// Reads the --script file into program; nothing when fine (or none), else the exit code.
    static std::optional<int> loadScript(const LaunchOptions& options,
                                         std::optional<ScriptProgram>& program, std::ostream& err);
    /// The folder holding the build list the options ask for.
    static std::filesystem::path buildFolder(const LaunchOptions& options);
};

}  // namespace snoozle
