/*
 * Turns the words of a script command into typed values, or throws a ScriptError that quotes the
 * bad word. Each parser is a stateless static, so a command can check its word count first and
 * then read its words in order. Seconds and screen points go through number(), which already
 * rejects malformed and non-finite text, so they add just their range checks.
 */
#include "app/automation/ScriptValues.hpp"

#include <charconv>
#include <cmath>

#include "app/automation/ScriptError.hpp"

namespace snoozle {

void ScriptValues::count(const ScriptArgs& args, size_t min, size_t max, const std::string& usage) {
    if (args.size() < min || args.size() > max) throw ScriptError("usage: " + usage);
}

double ScriptValues::number(const ScriptWord& w, const std::string& what) {
    double v = 0;
    // from_chars takes no leading space or plus sign, and stops at the first character it can't
    // use.
    auto [p, ec] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), v);
    // The end check refuses trailing text such as "1.5x"; isfinite is needed because from_chars
    // accepts "inf" and "nan".
    if (w.quoted || ec != std::errc() || p != w.text.data() + w.text.size() || !std::isfinite(v))
        throw ScriptError("'" + w.text + "' is not " + what);
    return v;
}

double ScriptValues::seconds(const ScriptWord& w) {
    const double s = number(w, "a number of seconds");
    if (s < 0) throw ScriptError("'" + w.text + "' is not a number of seconds (0 or more)");
    return s;
}

int ScriptValues::whole(const ScriptWord& w, const std::string& what) {
    int v = 0;
    // Parsing straight to int makes "2.5" stop at the dot and fail, and an overflowing value sets
    // ec.
    auto [p, ec] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), v);
    if (w.quoted || ec != std::errc() || p != w.text.data() + w.text.size() || v < 0)
        throw ScriptError("'" + w.text + "' is not " + what + " (a whole number >= 0)");
    return v;
}

Vec2 ScriptValues::point(const ScriptWord& x, const ScriptWord& y) {
    Vec2 p{0, 0};
    for (int i = 0; i < 2; ++i) {
        const ScriptWord& w = i == 0 ? x : y;
        const double v = number(w, "a screen fraction (0..1)");
        if (v < 0 || v > 1) throw ScriptError("'" + w.text + "' is not a screen fraction (0..1)");
        p[i] = static_cast<float>(v);
    }
    return p;
}

bool ScriptValues::flag(const ScriptWord& w) {
    if (w.text == "true") return true;
    if (w.text == "false") return false;
    throw ScriptError("'" + w.text + "' is not true or false");
}

std::string ScriptValues::join(const ScriptArgs& args, size_t from) {
    std::string s;
    // The separator goes before every word but the first; a start past the end yields an empty
    // string.
    for (size_t i = from; i < args.size(); ++i)
        s += (i > from ? " " : "") + args[i].text;
    return s;
}

}  // namespace snoozle
