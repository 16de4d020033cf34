#pragma once
#include <memory>
#include <optional>
#include <ostream>

#include "app/CommandLine.hpp"

namespace snoozle {

class Engine;
class SceneSource;

/// Readies an engine the way the command line asks, before its first frame: the store in the
/// data folder, the scene source, the seed, the stored level, the services and, in verbose
/// runs, the tracer; then asks for the first scene. Window and headless runs share it, so a
/// run starts the same way in both.
class GameSetup {
  public:
    /// Exit status of a bad command line (a value the build or the files refuse).
    static constexpr int kUsageError = 2;

    /// Prepares the engine; nothing when it is ready, else the exit status, with the reason
    /// written to err.
    static std::optional<int> prepare(const LaunchOptions& options, Engine& engine,
                                      std::unique_ptr<SceneSource> source, std::ostream& out,
                                      std::ostream& err);
};

}  // namespace snoozle
