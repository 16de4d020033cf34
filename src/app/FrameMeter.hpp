#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "platform/core/Engine.hpp"

namespace snoozle {

/// What there is to draw, for the stats overlay.
struct SceneCounts {
    size_t objects = 0;    ///< objects in the scene
    size_t uiItems = 0;    ///< UI graphics drawn
    int sceneDraws = 0;    ///< draw calls of the 3D pass
    int uiDraws = 0;       ///< draw calls of the UI pass
    int physicsSteps = 0;  ///< physics steps of the last frame
};

/// The F3 overlay's numbers: frame time and the CPU split of the engine's phases (logic,
/// physics, rig, render) averaged over the last frames, so the text is readable while it
/// changes every frame.
class FrameMeter {
  public:
    /// Frames the averages span.
    static constexpr size_t kWindow = 60;

    /// Adds a stepped frame: its real length in seconds and the engine's timings of it.
    void add(double frameSeconds, const FrameStats& stats);
    /// Frames added so far that the averages cover.
    size_t frames() const { return frames_.size(); }
    /// Average frame time in milliseconds (0 before any frame).
    double frameMs() const;
    /// Average of each phase in milliseconds.
    FrameStats average() const;
    /// The overlay text: frame time and rate, the CPU split, then the counts.
    std::string text(const SceneCounts& counts) const;

  private:
    struct Sample {
        double frameMs;
        FrameStats stats;
    };
    std::deque<Sample> frames_;
};

}  // namespace snoozle
