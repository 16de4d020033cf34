#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/InputEvent.hpp"
#include "platform/math/Math.hpp"

namespace snoozle {

/// Turns a live input session into an automation script that replays it frame for frame at
/// a fixed frame time: waits between commands, down/move/up for the pointer, key for keys.
/// Each command of a script takes one frame, so events are placed on frames; two events that
/// no one command can say (a press and a release, a key and a move) go to consecutive frames.
/// Runs
/// of per-frame moves that lie on a straight line at an even pace become one `move ... over`.
class ScriptRecorder {
  public:
    /// screenPixels turns pixel positions into fractions; moves are merged while no frame's
    /// point strays more than tolerancePixels from the straight line.
    explicit ScriptRecorder(double frameTime = 1.0 / 60.0, Vec2 screenPixels = {540, 960},
                            float tolerancePixels = 0.5f);

    /// Records an event, seconds after the first frame of the session (that frame is 0).
    void record(double seconds, const InputEvent& event);
    /// Number of events recorded.
    size_t size() const { return events_.size(); }
    /// The script that replays the session.
    std::string script() const;
    /// Writes the script to a file; returns false and says why when it cannot.
    bool save(const std::filesystem::path& file, std::string& error) const;

  private:
    enum class Op { Down, Move, Up, Key };
    struct Command {
        Op op;
        int frame;
        bool hasPixels;
        Vec2 pixels;
        std::string key;
    };
    std::vector<Command> commands() const;
    void place(std::vector<Command>& out, Command c, Vec2& at) const;
    int glideLength(const std::vector<Command>& cs, size_t first, Vec2 start) const;
    std::string point(Vec2 pixels) const;
    std::string seconds(int frames) const;

    double frameTime_;
    Vec2 screen_;
    float tolerance_;
    std::vector<std::pair<double, InputEvent>> events_;
};

}  // namespace snoozle
