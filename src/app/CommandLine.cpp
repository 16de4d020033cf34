/*
 * Turns arguments into LaunchOptions through two tables: a switch sets a bool, while a value
 * option maps to a parser that writes one field or returns the reason for refusing. parse() walks
 * the arguments once, looks in the switch table first and stops at the first problem. Reasons are
 * worded to follow "is", because parse() joins option, value and reason into one message. Checks
 * that involve two options wait until the walk is over, so they do not depend on the order of the
 * arguments.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

#include "app/automation/ScriptRun.hpp"
#include "core/StoredKeys.hpp"
#include "platform/core/Time.hpp"

namespace snoozle {
namespace {
// Succeeds only when from_chars consumes the whole text, so "12x", " 12", "+12" and an empty
// string fail. On failure out keeps its old value.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    T v{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    // from_chars also reads "inf" and "nan". NaN would slip past the range test in number(), since
    // both of its comparisons would be false.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

// Reads the option's value into out, or returns why it is not one.
using ValueParser = std::function<std::optional<std::string>(const std::string&, LaunchOptions&)>;

// Makes the parser of one numeric field; min and max are both allowed values. Field is deduced
// apart from T because some targets are std::optional<T> while frameTime is a plain double. The
// lambda copies its captures, as it lives on in the table after this call returns.
template <class T, class Field>
ValueParser number(Field field, T min, T max, std::string what) {
    return [=](const std::string& v, LaunchOptions& o) -> std::optional<std::string> {
        T n{};
        // "--scene -1" parses as -1, is below the minimum of 0 and is refused with the field
        // untouched.
        if (!parseNumber(v, n) || n < min || n > max) return what;
        o.*field = n;
        return std::nullopt;
    };
}

// Refuses an empty value because later code takes an empty string in these fields to mean that the
// option was not given.
ValueParser text(std::string LaunchOptions::*field, std::string what) {
    return [=](const std::string& v, LaunchOptions& o) -> std::optional<std::string> {
        if (v.empty()) return "an empty " + what;
        o.*field = v;
        return std::nullopt;
    };
}

ValueParser ads() {
    return [](const std::string& v, LaunchOptions& o) -> std::optional<std::string> {
        auto mode = CommandLine::adsMode(v);
        if (!mode) return "not an ads mode (fill, nofill or failshow)";
        o.ads = *mode;
        return std::nullopt;
    };
}

constexpr int kIntMax = std::numeric_limits<int>::max();

// Built on the first call and kept until the program ends, so parse() can hold iterators into it.
const std::map<std::string, ValueParser>& valueOptions() {
    static const std::map<std::string, ValueParser> table = {
        {"--scene",
         number<int>(&LaunchOptions::scene, 0, kIntMax, "not a build index (a whole number >= 0)")},
        {"--level", number<int>(&LaunchOptions::level, StoredKeys::CurrentLevelMin,
                                StoredKeys::CurrentLevelMax,
                                "not a level number (a whole number from 1 to 1000000)")},
        {"--frames", number<int>(&LaunchOptions::frames, 0, kIntMax,
                                 "not a frame count (a whole number >= 0)")},
        {"--seconds",
         number<double>(&LaunchOptions::seconds, 0.0, 1e7, "not a number of seconds (0 or more)")},
        {"--frame-time",
         number<double>(&LaunchOptions::frameTime, 1e-6, double(Time::kMaxFrameTime),
                        "not a frame time (seconds, more than 0 and at most 1/3)")},
        {"--seed", number<uint32_t>(&LaunchOptions::seed, 0u, std::numeric_limits<uint32_t>::max(),
                                    "not a seed (a whole number 0..4294967295)")},
        {"--data-dir", text(&LaunchOptions::dataDir, "folder name")},
        {"--assets", text(&LaunchOptions::assetsDir, "folder name")},
        {"--script", text(&LaunchOptions::script, "file name")},
        {"--record", text(&LaunchOptions::record, "file name")},
        {"--screenshot", text(&LaunchOptions::screenshot, "file name")},
        {"--remote-config", text(&LaunchOptions::remoteConfig, "file name")},
        {"--ads", ads()},
    };
    return table;
}

const std::map<std::string, bool LaunchOptions::*>& switches() {
    static const std::map<std::string, bool LaunchOptions::*> table = {
        {"--headless", &LaunchOptions::headless},
        {"--help", &LaunchOptions::help},
        {"-h", &LaunchOptions::help},
        {"--verbose", &LaunchOptions::verbose},
        {"--check-scenes", &LaunchOptions::checkScenes},
    };
    return table;
}
}  // namespace

const char* CommandLine::usage() {
    return "usage: snoozle [options]\n"
           "  --headless        run the game loop without a window, with a fixed frame time\n"
           "                    (without it the game opens a window, or runs headless when\n"
           "                    no display can be opened)\n"
           "  --scene N         open build index N first (default 0)\n"
           "  --level N         store CurrentLevel = N (1 to 1000000) before the first scene\n"
           "  --frames N        run N frames (headless default: 600; with --script: a limit)\n"
           "  --seconds S       run S seconds of game time instead of a frame count\n"
           "  --frame-time T    headless frame time in seconds (default 1/60)\n"
           "  --seed N          seed of the game's random generator (0..4294967295)\n"
           "  --data-dir DIR    where saves live (default: $XDG_DATA_HOME/snoozle)\n"
           "  --assets DIR      the build folder holding build.json, or a build list file\n"
           "                    beside the assets it uses (default: the game's)\n"
           "  --script FILE     run an automation script (see docs/running.md)\n"
           "  --record FILE     write the pointer and key input of the run as a script\n"
           "  --screenshot FILE write a PNG of the last frame when the run ends\n"
           "  --remote-config FILE  remote values of the simulated publisher SDK (JSON object)\n"
           "  --ads MODE        simulated ads: fill (default), nofill, failshow\n"
           "  --verbose         trace scene loads, game events and script lines\n"
           "  --check-scenes    check every scene of the build and list the problems\n"
           "  --help            this text\n";
}

// Matches the exact spelling, case included: "Fill" finds nothing and is reported as a bad value.
std::optional<AdsMode> CommandLine::adsMode(const std::string& name) {
    static const std::map<std::string, AdsMode> modes = {
        {"fill", AdsMode::Fill}, {"nofill", AdsMode::NoFill}, {"failshow", AdsMode::FailShow}};
    auto it = modes.find(name);
    if (it == modes.end()) return std::nullopt;
    return it->second;
}

std::optional<LaunchOptions> CommandLine::parse(const std::vector<std::string>& args,
                                                std::string& error) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto s = switches().find(a); s != switches().end()) {
            o.*(s->second) = true;
            continue;
        }
        auto v = valueOptions().find(a);
        if (v == valueOptions().end()) {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        // The rfind at position 0 is a starts-with test. "--seed --verbose" therefore reports a
        // missing value instead of swallowing the next option. A single dash passes, so a negative
        // number reaches the parser and gets its more precise range message.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // Steps past the value, so the loop does not read it as an option next.
        const std::string& value = args[++i];
        // Parsers overwrite their field, so when an option is repeated the last value wins.
        if (auto why = v->second(value, o)) {
            error = a + ": '" + value + "' is " + *why;
            return std::nullopt;
        }
    }
    // Tests whether the options were given, not their values: "--frames 0" together with
    // "--seconds 1" is refused too.
    if (o.frames && o.seconds) {
        error = "--frames and --seconds both set the run length: give one of them";
        return std::nullopt;
    }
    // Runs after the loop because --frame-time may follow --seconds. For example, 10000000 s at
    // 1/60 s is 600000000 frames and fits an int, but at 0.001 s it is 10000000000 and does not.
    if (o.seconds && !ScriptRun::frameCount(*o.seconds, o.frameTime)) {
        std::ostringstream why;
        why << "--seconds: '" << *o.seconds << "' is more than " << kIntMax
            << " frames at a frame time of " << o.frameTime << " s (--frame-time)";
        error = why.str();
        return std::nullopt;
    }
    return o;
}

}  // namespace snoozle
