/*
 * Keeps a sliding window of frame timings and turns it into the overlay's text. Samples enter
 * through add, and text reads the window through frameMs and average. Both recompute their sums on
 * each call and give zeros while the window is empty.
 */
#include "app/FrameMeter.hpp"

#include <cstdio>

namespace snoozle {
namespace {
std::string format(const char* pattern, auto... values) {
    // snprintf cuts a line longer than 127 characters instead of overrunning the buffer.
    char line[128];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}
}  // namespace

void FrameMeter::add(double frameSeconds, const FrameStats& stats) {
    frames_.push_back({frameSeconds * 1000.0, stats});
    // One sample enters per call, so one removal is enough: the 61st pushes out the first.
    if (frames_.size() > kWindow) frames_.pop_front();
}

double FrameMeter::frameMs() const {
    if (frames_.empty()) return 0;
    double sum = 0;
    for (const Sample& s : frames_)
        sum += s.frameMs;
    return sum / double(frames_.size());
}

FrameStats FrameMeter::average() const {
    FrameStats a;
    if (frames_.empty()) return a;
    for (const Sample& s : frames_) {
        a.logicMs += s.stats.logicMs;
        a.physicsMs += s.stats.physicsMs;
        a.rigMs += s.stats.rigMs;
        a.renderMs += s.stats.renderMs;
    }
    const double n = double(frames_.size());
    a.logicMs /= n;
    a.physicsMs /= n;
    a.rigMs /= n;
    a.renderMs /= n;
    // A count, not a time: the newest frame's value is kept, not a mean.
    a.physicsSteps = frames_.back().stats.physicsSteps;
    return a;
}

std::string FrameMeter::text(const SceneCounts& c) const {
    const double ms = frameMs();
    const FrameStats a = average();
    // An average of 20 ms reads as 50 fps; an average of 0 prints 0 instead of dividing by it.
    std::string t = format("frame %.2f ms (%.0f fps)\n", ms, ms > 0 ? 1000.0 / ms : 0.0);
    t += format("logic %.2f  physics %.2f ms\n", a.logicMs, a.physicsMs);
    t += format("rig %.2f  render %.2f ms\n", a.rigMs, a.renderMs);
    t += format("objects %zu  UI items %zu\n", c.objects, c.uiItems);
    t += format("draws: scene %d  UI %d\n", c.sceneDraws, c.uiDraws);
    t += format("physics steps %d", c.physicsSteps);
    return t;
}

}  // namespace snoozle
