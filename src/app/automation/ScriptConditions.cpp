/*
 * Turns the words of a condition into a check that can be asked again and again. prepare() picks a
 * builder by the first word; the builder reads the remaining words at load time, throwing
 * ScriptError for bad ones, and returns a closure that looks at the running game. A missing object
 * or field is a failed result rather than an exception, so until can go on waiting for it while
 * expect turns the same result into an error. The checks leave the game as it is, but a passing
 * event check records in the ScriptRun how many raisings it has used up.
 */
#include "app/automation/ScriptConditions.hpp"

#include <cmath>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "app/automation/ObjectPath.hpp"
#include "app/automation/PrefText.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRun.hpp"
#include "app/automation/ScriptValues.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/JsonText.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene/SceneDump.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/trace/EventTrace.hpp"

namespace snoozle {
namespace {

using Table = std::map<std::string, ScriptCondition, std::less<>>;

// Written as a JSON array. The floats are widened to doubles, so 0.1f shows as
// 0.10000000149011612.
std::string vecText(Vec3 v) {
    return nlohmann::json({v.x, v.y, v.z}).dump();
}

// Screen fractions to the thousandth, as scripts write them.
std::string fractionText(Vec2 v) {
    char text[48];
    // snprintf cuts an overlong text to fit the buffer, and 0.12345 comes out as 0.123.
    std::snprintf(text, sizeof text, "(%.3f, %.3f)", v.x, v.y);
    return text;
}

ScriptCheck pref(const ScriptArgs& a) {
    ScriptValues::count(a, 2, 2, "pref KEY VALUE");
    const std::string key = a[0].text;
    const ScriptWord value = a[1];
    return [key, value](ScriptRun& run) {
        const KeyValueStore& store = run.engine().store();
        const auto have = PrefText::read(store, key);
        // PrefText decides equality from the stored value and the script's word; the text in
        // "have" serves only for the message, where a missing key reads "no value".
        return ScriptCheckResult{PrefText::equals(store, key, value),
                                 "pref " + key + " = " + PrefText::show(value),
                                 have ? *have : "no value"};
    };
}

ScriptCheck scene(const ScriptArgs& a) {
    ScriptValues::count(a, 1, 1, "scene N");
    const int index = ScriptValues::whole(a[0], "a build index");
    return [index](ScriptRun& run) {
        const Scene& s = run.engine().scene();
        return ScriptCheckResult{
            s.buildIndex() == index, "scene " + std::to_string(index),
            "scene " + std::to_string(s.buildIndex()) + " ('" + s.name() + "')"};
    };
}

ScriptCheck active(const ScriptArgs& a) {
    ScriptValues::count(a, 2, 2, "active PATH true|false");
    const std::string path = a[0].text;
    const bool want = ScriptValues::flag(a[1]);
    return [path, want](ScriptRun& run) {
        const std::string expected = path + " active " + (want ? "true" : "false");
        std::string why;
        GameObject* g = ObjectPath::find(run.engine().scene(), path, why);
        // A missing object fails whichever state was asked for, so "active PATH false" does not
        // pass just because the object is not there.
        if (!g) return ScriptCheckResult{false, expected, why};
        const bool on = g->activeInHierarchy();
        std::string seen = on ? "true" : "false";
        // Tells an object switched off itself from one hidden by a parent, since the check goes by
        // the state in the hierarchy.
        if (!on && g->activeSelf()) seen += " (its own switch is on, a parent is off)";
        return ScriptCheckResult{on == want, expected, seen};
    };
}

// Numbers match to within 1e-4 relative, so that floats written as decimals compare equal.
bool matches(const nlohmann::json& want, const nlohmann::json& have) {
    if (want.is_number() && have.is_number()) {
        const double w = want.get<double>(), h = have.get<double>();
        // The tolerance does not shrink for wanted values below 1: 0.5 allows 0.0001 either way,
        // while 2000 allows 0.2. Without that floor a wanted 0 would match nothing but an exact 0.
        return std::fabs(w - h) <= 1e-4 * std::max(1.0, std::fabs(w));
    }
    if (want.is_array() && have.is_array()) {
        if (want.size() != have.size()) return false;
        // Elements are compared in order through matches() itself, so the number tolerance holds
        // at any depth.
        for (size_t i = 0; i < want.size(); ++i)
            if (!matches(want[i], have[i])) return false;
        return true;
    }
    if (want.is_object() && have.is_object()) {
        // Equal sizes together with every wanted key being present mean that the two objects have
        // the same keys, so an extra field is a mismatch too.
        if (want.size() != have.size()) return false;
        for (auto it = want.begin(); it != want.end(); ++it)
            if (!have.contains(it.key()) || !matches(it.value(), have[it.key()])) return false;
        return true;
    }
    // Strings, booleans, nulls and values of different kinds must be equal exactly; the number 5
    // does not match the string "5".
    return want == have;
}

// Looks at the first component that is of the named class or derives from it, and stops there even
// if that one lacks the field. Whenever it returns nothing, "why" has been filled in.
std::optional<nlohmann::json> fieldValue(const GameObject& g, const std::string& type,
                                         const std::string& field, std::string& why) {
    const TypeInfo* wanted = TypeRegistry::find(type);
    for (const auto& c : g.components()) {
        if (!wanted || !c->typeInfo().isA(*wanted)) continue;
        auto v = SceneDump::field(*c, field);
        if (!v) why = type + " has no field '" + field + "'";
        return v;
    }
    // An unknown class skips every component in the loop and ends here too, so the message tells
    // it apart from an object without such a component.
    why = wanted ? "'" + g.name() + "' has no " + type : "no component class is called " + type;
    return std::nullopt;
}

// A quoted value is a string; anything else is JSON when it reads as JSON (nested no deeper
// than data files may be), else a string.
nlohmann::json expectedValue(const std::string& text, const ScriptArgs& a) {
    // Quotes count only when the value is a single word: "5" in quotes is a string and a bare 5 a
    // number. A value of several words, such as [1, 2, 3], is joined first and then read as JSON.
    if (a.size() == 3 && a[2].quoted) return text;
    std::string why;
    auto parsed = JsonText::parse(text, why);
    return parsed ? std::move(*parsed) : nlohmann::json(text);
}

ScriptCheck field(const ScriptArgs& a) {
    if (a.size() < 3) throw ScriptError("usage: field PATH Component.field VALUE");
    const std::string path = a[0].text;
    const std::string& member = a[1].text;
    const auto dot = member.find('.');
    // Both halves must be non-empty, so ".x" and "Door." are refused while the script loads.
    if (dot == std::string::npos || dot == 0 || dot + 1 == member.size())
        throw ScriptError("'" + member + "' is not Component.field");
    const std::string type = member.substr(0, dot), name = member.substr(dot + 1);
    const std::string text = ScriptValues::join(a, 2);
    // The value is shared by every copy of the check, never copied: it may be large.
    const auto want = std::make_shared<const nlohmann::json>(expectedValue(text, a));
    const std::string expected = path + " " + member + " = " + JsonText::brief(*want, 200);
    return [path, type, name, want, expected](ScriptRun& run) {
        std::string why;
        GameObject* g = ObjectPath::find(run.engine().scene(), path, why);
        // Either step may fail and both explain themselves in "why": the path lookup when there is
        // no object, fieldValue() when there is no value.
        auto have = g ? fieldValue(*g, type, name, why) : std::nullopt;
        if (!have) return ScriptCheckResult{false, expected, why};
        return ScriptCheckResult{matches(*want, *have), expected, have->dump()};
    };
}

// Each passing check of an event accounts for the raisings so far, so a later check of the
// same event waits for a new one.
ScriptCheck event(const ScriptArgs& a) {
    ScriptValues::count(a, 1, 1, "event NAME");
    const std::string name = a[0].text;
    return [name](ScriptRun& run) {
        const uint64_t now = EventTrace::count(name);
        // A reference into the run's own record, so the assignment below is remembered for later
        // checks of this event in the same run.
        uint64_t& seen = run.eventsSeen(name);
        const bool ok = now > seen;
        // Worded before "seen" is updated, since the text depends on the old count.
        const std::string saw =
            seen == 0 ? "it was not raised"
                      : "no new raising after the " + std::to_string(seen) + " already checked";
        // Takes in every raising so far: with 2 raised and 0 seen the check passes and seen
        // becomes 2, and the next one passes only at 3. A failed check leaves the count alone, so
        // until can poll it without losing anything.
        if (ok) seen = now;
        return ScriptCheckResult{ok, "event " + name, ok ? "raised" : saw};
    };
}

// A world position within a distance (default 1 cm): how far things moved, what a camera shows.
ScriptCheck position(const ScriptArgs& a) {
    ScriptValues::count(a, 4, 5, "position PATH X Y Z [WITHIN]");
    const std::string path = a[0].text;
    Vec3 want;
    for (int i = 0; i < 3; ++i)
        want[i] = static_cast<float>(ScriptValues::number(a[1 + i], "a coordinate"));
    // The distance is in world units and includes its limit: an object exactly that far away still
    // passes.
    const double within = a.size() == 5 ? ScriptValues::number(a[4], "a distance") : 0.01;
    return [path, want, within](ScriptRun& run) {
        const std::string expected =
            path + " at " + vecText(want) + " within " + nlohmann::json(within).dump();
        std::string why;
        GameObject* g = ObjectPath::find(run.engine().scene(), path, why);
        if (!g) return ScriptCheckResult{false, expected, why};
        const Vec3 have = g->transform().position();
        return ScriptCheckResult{glm::distance(have, want) <= within, expected, vecText(have)};
    };
}

// Where the main camera shows an object, as the fractions of the screen that pointer commands
// take, so that a script can say where a limb shows before it presses there.
ScriptCheck screen(const ScriptArgs& a) {
    ScriptValues::count(a, 3, 4, "screen PATH X Y [WITHIN]");
    const std::string path = a[0].text;
    const Vec2 want{static_cast<float>(ScriptValues::number(a[1], "a screen fraction")),
                    static_cast<float>(ScriptValues::number(a[2], "a screen fraction"))};
    const double within = a.size() == 4 ? ScriptValues::number(a[3], "a distance") : 0.01;
    return [path, want, within](ScriptRun& run) {
        const std::string expected =
            path + " shown at " + fractionText(want) + " within " + nlohmann::json(within).dump();
        std::string why;
        GameObject* g = ObjectPath::find(run.engine().scene(), path, why);
        const Camera* camera = Camera::main();
        // A missing object is reported ahead of a missing camera.
        if (!g || !camera)
            return ScriptCheckResult{false, expected, g ? "no camera in the scene" : why};
        const Vec3 p = camera->worldToScreenPoint(g->transform().position());
        // Nothing at or before the near plane is drawn, yet its projection could still land on the
        // wanted spot, so such points fail before the comparison.
        if (p.z <= camera->nearClip) return ScriptCheckResult{false, expected, "behind the camera"};
        // Pixels become fractions of the screen: (960, 540) on 1920 x 1080 is (0.5, 0.5). The
        // distance is measured in these fractions, so 0.01 means 1% of the width sideways but 1%
        // of the height up or down.
        const Vec2 have = Vec2(p) / camera->pixelSize();
        return ScriptCheckResult{glm::distance(have, want) <= within, expected, fractionText(have)};
    };
}

Table& table() {
    static Table t = {
        {"pref", pref},   {"scene", scene},       {"active", active}, {"field", field},
        {"event", event}, {"position", position}, {"screen", screen},
    };
    return t;
}

}  // namespace

void ScriptConditions::add(std::string name, ScriptCondition condition) {
    table()[std::move(name)] = std::move(condition);
}

// The pointer leads into the table and is good until this name is removed.
const ScriptCondition* ScriptConditions::find(std::string_view name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second;
}

void ScriptConditions::remove(std::string_view name) {
    if (auto it = table().find(name); it != table().end()) table().erase(it);
}

ScriptCheck ScriptConditions::prepare(const ScriptArgs& words) {
    // Listed from the live table, so messages also name the conditions that were added later, in
    // sorted order.
    std::string known;
    for (const auto& [n, c] : table())
        known += (known.empty() ? "" : ", ") + n;
    if (words.empty()) throw ScriptError("missing condition (one of " + known + ")");
    auto it = table().find(words[0].text);
    if (it == table().end())
        throw ScriptError("unknown condition '" + words[0].text + "' (one of " + known + ")");
    // The naming word is dropped, so builders count their arguments from 0: for "event Won" the
    // event builder receives just "Won".
    return it->second(ScriptArgs(words.begin() + 1, words.end()));
}

}  // namespace snoozle
