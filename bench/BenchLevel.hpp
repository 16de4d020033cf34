#pragma once
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "app/automation/ScriptRun.hpp"
#include "platform/core/Engine.hpp"

namespace snoozle {

class PlayerController;
class SnoozleCharacter;

/// A level of the game's build, loaded as the game loads it and run headless with a fixed
/// frame up to the frame the finger gets control (after any opening cinematic), with its own
/// data folder so no save of the player's is touched.
class BenchLevel {
  public:
    /// Loads build index scene with a fresh data folder named dataName and waits for control.
    BenchLevel(int scene, const std::string& dataName);
    ~BenchLevel();
    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

    static constexpr double kFrame = 1.0 / 60;

    Engine engine;
    std::optional<ScriptRun> run;
    std::string error;      ///< why the level cannot be played, or ""
    int openingFrames = 0;  ///< frames from the load to control (an opening cinematic)
    PlayerController* controller = nullptr;
    SnoozleCharacter* character = nullptr;

  private:
    void waitForControl();

    std::filesystem::path data_;
    std::ostringstream out_;
};

}  // namespace snoozle
