#include "app/automation/ScriptRecorder.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

namespace snoozle {

namespace {
// A key name as one script word.
std::string word(const std::string& name) {
    if (!name.empty() && name.find_first_of(" \t#\"\\") == std::string::npos) return name;
    std::string q = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}
}  // namespace

ScriptRecorder::ScriptRecorder(double frameTime, Vec2 screenPixels, float tolerancePixels)
    : frameTime_(frameTime), screen_(screenPixels), tolerance_(tolerancePixels) {}

void ScriptRecorder::record(double seconds, const InputEvent& event) {
    if (event.kind == InputEvent::Kind::KeyUp) return;  // `key` presses and releases at once
    events_.emplace_back(seconds, event);
}

// Each script command takes a frame of its own. An event that shares its frame with the
// previous command merges into it where one command can say both (a press or a release at
// the place of a move, a move after a press), and otherwise goes to the next free frame.
void ScriptRecorder::place(std::vector<Command>& out, Command c, Vec2& at) const {
    const bool positioned = c.op != Op::Key && (c.op != Op::Up || c.hasPixels);
    if (c.op == Op::Move && c.pixels == at) return;  // nothing changes on replay
    if (positioned) at = c.pixels;
    if (!out.empty() && c.frame <= out.back().frame) {
        Command& last = out.back();
        if (last.op == Op::Move && c.op != Op::Key) {
            last.op = c.op;
            last.hasPixels = true;
            last.pixels = at;
            return;
        }
        if (last.op == Op::Down && c.op == Op::Move) {
            last.pixels = at;
            return;
        }
        c.frame = last.frame + 1;
    }
    out.push_back(std::move(c));
}

std::vector<ScriptRecorder::Command> ScriptRecorder::commands() const {
    std::vector<Command> out;
    Vec2 at{0, 0};
    for (const auto& [t, e] : events_) {
        const int frame = std::max(0, static_cast<int>(std::lround(t / frameTime_)));
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                place(out, {Op::Down, frame, true, e.pixels, {}}, at);
                break;
            case InputEvent::Kind::PointerMove:
                place(out, {Op::Move, frame, true, e.pixels, {}}, at);
                break;
            case InputEvent::Kind::PointerUp:
                place(out, {Op::Up, frame, false, {}, {}}, at);
                break;
            default:
                place(out, {Op::Key, frame, false, {}, e.key}, at);
                break;
        }
    }
    return out;
}

// How many moves from `first` on make one glide from `start`: frame after frame, each within
// the tolerance of an even straight line to the last one.
int ScriptRecorder::glideLength(const std::vector<Command>& cs, size_t first, Vec2 start) const {
    int best = 1;
    for (size_t last = first + 1; last < cs.size(); ++last) {
        if (cs[last].op != Op::Move || cs[last].frame != cs[last - 1].frame + 1) break;
        const float n = float(last - first + 1);
        bool straight = true;
        for (size_t k = first; k <= last && straight; ++k) {
            const Vec2 on = start + (cs[last].pixels - start) * (float(k - first + 1) / n);
            straight = glm::length(cs[k].pixels - on) <= tolerance_;
        }
        if (straight) best = int(last - first + 1);
    }
    return best;
}

std::string ScriptRecorder::point(Vec2 pixels) const {
    std::ostringstream s;
    s.precision(6);
    s << pixels.x / screen_.x << " " << pixels.y / screen_.y;
    return s.str();
}

std::string ScriptRecorder::seconds(int frames) const {
    std::ostringstream s;
    s.precision(6);
    s << frames * frameTime_;
    return s.str();
}

std::string ScriptRecorder::script() const {
    const std::vector<Command> cs = commands();
    std::ostringstream out;
    out << "# recorded input at " << seconds(1) << " s a frame, " << screen_.x << "x" << screen_.y
        << " pixels\n";
    int nextFree = 0;  // the first frame the script has not used yet
    Vec2 at{0, 0};
    for (size_t i = 0; i < cs.size();) {
        const Command& c = cs[i];
        if (c.frame > nextFree) out << "wait " << seconds(c.frame - nextFree) << "\n";
        int used = 1;
        switch (c.op) {
            case Op::Down:
                out << "down " << point(c.pixels) << "\n";
                at = c.pixels;
                break;
            case Op::Up:
                out << "up";
                if (c.hasPixels) out << " " << point(c.pixels);
                out << "\n";
                at = c.hasPixels ? c.pixels : at;
                break;
            case Op::Key:
                out << "key " << word(c.key) << "\n";
                break;
            case Op::Move:
                used = glideLength(cs, i, at);
                at = cs[i + size_t(used) - 1].pixels;
                out << "move " << point(at);
                if (used > 1) out << " over " << seconds(used);
                out << "\n";
                break;
        }
        nextFree = std::max(nextFree, c.frame) + used;
        i += size_t(used);
    }
    return out.str();
}

bool ScriptRecorder::save(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The text sits in the stream's buffer until it is flushed: only then does a full disk or
    // a device that takes nothing say so.
    if (out) out << script() << std::flush;
    if (!out) {
        error = "cannot write the recording to " + file.string();
        return false;
    }
    return true;
}

}  // namespace snoozle
