/*
 * Turns the words of a script line into an action in two stages. A builder such as wait or drag
 * checks its words while the script loads and throws ScriptError for bad ones; the closure it
 * returns holds the parsed values and works on the ScriptRun when the line's turn comes. What
 * exists only in a running game, such as buttons and scene objects, is looked up in that second
 * stage. Pointer and key actions end by running a frame, so the game meets the change before the
 * next line. The builders sit in one table behind table(), which add() and remove() can change.
 */
#include "app/automation/ScriptCommands.hpp"

#include <map>
#include <optional>
#include <sstream>

#include "app/automation/ObjectPath.hpp"
#include "app/automation/PrefText.hpp"
#include "app/automation/ScriptConditions.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRun.hpp"
#include "app/automation/ScriptValues.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/input/ButtonFinders.hpp"
#include "platform/services/ServiceCommands.hpp"
#include "platform/services/ServicePanel.hpp"
#include "platform/services/ServicesSystem.hpp"
#include "platform/trace/EventTrace.hpp"
#include "platform/trace/ScreenshotHook.hpp"

namespace snoozle {
namespace {

using V = ScriptValues;
using Table = std::map<std::string, ScriptCommand, std::less<>>;

// A stream drops trailing zeros, so a timeout of 10.0 reads "10" in a message, where
// std::to_string would give "10.000000".
std::string seconds(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

// Glides the pointer to `to` over n frames, one move a frame, as a finger would.
void glide(ScriptRun& run, Vec2 to, int n) {
    // The steps are measured from this fixed start, which keeps them even: from x 0.2 to 0.6 in 4
    // frames the pointer visits 0.3, 0.4, 0.5 and 0.6.
    const Vec2 from = run.pointerFraction();
    // With no frames the loop would be skipped and the pointer left where it was, so at least one
    // move is made.
    n = std::max(1, n);
    for (int k = 1; k <= n; ++k) {
        run.pointerMove(from + (to - from) * (float(k) / float(n)));
        run.frame();
    }
}

ScriptAction wait(const ScriptArgs& a) {
    V::count(a, 1, 1, "wait SECONDS");
    const double s = V::seconds(a[0]);
    return [s](ScriptRun& run) { run.frames(run.framesFor(s)); };
}

ScriptAction frames(const ScriptArgs& a) {
    V::count(a, 1, 1, "frames N");
    const int n = V::whole(a[0], "a frame count");
    return [n](ScriptRun& run) { run.frames(n); };
}

ScriptAction until(const ScriptArgs& a) {
    constexpr double kDefaultTimeout = 10.0;
    ScriptArgs cond = a;
    double timeout = kDefaultTimeout;
    // The optional ending is cut off before the condition is read: "event Won timeout 5" is 4
    // words, so "timeout" is found at index 2, 5 becomes the limit and "event Won" goes to
    // prepare().
    if (cond.size() >= 2 && cond[cond.size() - 2].text == "timeout") {
        timeout = V::seconds(cond.back());
        cond.resize(cond.size() - 2);
    }
    ScriptCheck check = ScriptConditions::prepare(cond);
    return [check, timeout](ScriptRun& run) {
        // The limit counts from the moment the line is reached, not from the start of the script.
        const double end = run.elapsed() + timeout;
        for (;;) {
            // Checking before looking at the clock means a condition that already holds costs no
            // frame, and a timeout of 0 still gets one check.
            ScriptCheckResult r = check(run);
            if (r.ok) return;
            // The slack absorbs floating-point rounding, so a clock a hair short of the end counts
            // as there instead of costing one more frame.
            if (run.elapsed() >= end - 1e-9)
                throw ScriptError("timed out after " + seconds(timeout) + " s: expected " +
                                  r.expected + ", saw " + r.seen);
            run.frame();
        }
    };
}

// Leaves the pointer pressed, so later move lines drag until an up line releases it.
ScriptAction down(const ScriptArgs& a) {
    V::count(a, 2, 2, "down X Y");
    const Vec2 p = V::point(a[0], a[1]);
    return [p](ScriptRun& run) {
        run.pointerDown(p);
        run.frame();
    };
}

ScriptAction move(const ScriptArgs& a) {
    V::count(a, 2, 4, "move X Y [over SECONDS]");
    const Vec2 p = V::point(a[0], a[1]);
    if (a.size() == 2)
        return [p](ScriptRun& run) {
            run.pointerMove(p);
            run.frame();
        };
    // The count check lets 3 words through, so a missing SECONDS is caught here, before a[3] is
    // read.
    if (a.size() != 4 || a[2].text != "over") throw ScriptError("usage: move X Y [over SECONDS]");
    const double s = V::seconds(a[3]);
    return [p, s](ScriptRun& run) { glide(run, p, run.framesFor(s)); };
}

ScriptAction up(const ScriptArgs& a) {
    V::count(a, 0, 2, "up [X Y]");
    // The range 0 to 2 admits a lone X, which is no point and would make a[1] below read past the
    // end.
    if (a.size() == 1) throw ScriptError("usage: up [X Y]");
    const std::optional<Vec2> at = a.empty() ? std::nullopt : std::optional(V::point(a[0], a[1]));
    return [at](ScriptRun& run) {
        // The move and the release share one frame, so the pointer lets go at the given point
        // without a frame spent hovering there first.
        if (at) run.pointerMove(*at);
        run.pointerUp();
        run.frame();
    };
}

void tapAt(ScriptRun& run, Vec2 p) {
    run.pointerDown(p);
    // The frame between press and release lets the game see the pointer held; without it both
    // would fall into the same frame.
    run.frame();
    run.pointerUp();
    run.frame();
}

ScriptAction tap(const ScriptArgs& a) {
    V::count(a, 2, 2, "tap X Y");
    const Vec2 p = V::point(a[0], a[1]);
    return [p](ScriptRun& run) { tapAt(run, p); };
}

// The word positions are fixed: the points are words 0-1 and 3-4, with "->" at 2, "over" at 5 and
// the duration at 6. The press and the release take a frame each on top of the glide, so a glide
// of 30 frames makes a drag of 32.
ScriptAction drag(const ScriptArgs& a) {
    const std::string usage = "drag X1 Y1 -> X2 Y2 over SECONDS";
    V::count(a, 7, 7, usage);
    if (a[2].text != "->" || a[5].text != "over") throw ScriptError("usage: " + usage);
    const Vec2 from = V::point(a[0], a[1]), to = V::point(a[3], a[4]);
    const double s = V::seconds(a[6]);
    return [from, to, s](ScriptRun& run) {
        run.pointerDown(from);
        run.frame();
        glide(run, to, run.framesFor(s));
        run.pointerUp();
        run.frame();
    };
}

// The full-screen panel (an ad, the review) over the game, which a player's finger does not get
// past; a script's press reaches the button all the same.
const ServicePanel* coveringPanel(ScriptRun& run) {
    auto* services = run.engine().system<ServicesSystem>();
    return services ? services->panel() : nullptr;
}

ScriptAction press(const ScriptArgs& a) {
    V::count(a, 1, 1, "press NAME");
    const std::string name = a[0].text;
    return [name](ScriptRun& run) {
        // A finger could not reach the button past the panel, so a verbose run says so.
        if (const ServicePanel* panel = coveringPanel(run))
            EventTrace::post("press " + name + " under the panel '" + panel->title() + "'");
        // Having no finder at all is reported apart from a name that is not found, since the first
        // means the UI is not up and the second points to the name.
        if (ButtonFinders::count() == 0)
            throw ScriptError("cannot press '" + name +
                              "': no UI is running that can find buttons");
        auto p = ButtonFinders::find(name);
        if (!p) throw ScriptError("no pressable button is called or labelled '" + name + "'");
        tapAt(run, *p);
    };
}

ScriptAction key(const ScriptArgs& a) {
    V::count(a, 1, 1, "key NAME");
    const std::string name = a[0].text;
    return [name](ScriptRun& run) {
        run.key(name);
        run.frame();
    };
}

// Checks once and fails at once; until() polls the same kind of check over frames instead.
ScriptAction expect(const ScriptArgs& a) {
    ScriptCheck check = ScriptConditions::prepare(a);
    return [check](ScriptRun& run) {
        ScriptCheckResult r = check(run);
        if (!r.ok) throw ScriptError("expected " + r.expected + ", saw " + r.seen);
    };
}

ScriptAction set(const ScriptArgs& a) {
    V::count(a, 3, 3, "set pref KEY VALUE");
    if (a[0].text != "pref") throw ScriptError("usage: set pref KEY VALUE");
    const std::string k = a[1].text;
    // The whole word is kept, not just its text, so that PrefText can tell a quoted value from a
    // bare one.
    const ScriptWord value = a[2];
    return [k, value](ScriptRun& run) { PrefText::write(run.engine().store(), k, value); };
}

ScriptAction timescale(const ScriptArgs& a) {
    V::count(a, 1, 1, "timescale V");
    const double v = V::number(a[0], "a time scale");
    if (v < 0) throw ScriptError("'" + a[0].text + "' is not a time scale (0 or more)");
    return [v](ScriptRun&) { Time::setTimeScale(static_cast<float>(v)); };
}

ScriptAction screenshot(const ScriptArgs& a) {
    V::count(a, 1, 1, "screenshot FILE");
    const std::string file = a[0].text;
    return [file](ScriptRun&) {
        std::string error;
        if (!ScreenshotHook::take(file, error))
            throw ScriptError("screenshot " + file + " failed: " + error);
    };
}

ScriptAction log(const ScriptArgs& a) {
    const std::string text = V::join(a, 0);
    return [text](ScriptRun& run) { run.out() << text << "\n"; };
}

// The script word as the argument type the operation takes (its MethodArg alternative).
MethodArg argumentFor(const MethodInfo& m, const ScriptWord& w) {
    switch (m.argIndex) {
        case 1:
            return V::flag(w);
        case 2: {
            const double v = V::number(w, "a whole number");
            // The cast drops the fraction, so 2.5 becomes 2, differs from the original and is
            // refused, while 3.0 passes as 3.
            if (v != double(int(v))) throw ScriptError("'" + w.text + "' is not a whole number");
            return int(v);
        }
        case 3:
            return float(V::number(w, "a number"));
        default:
            return w.text;
    }
}

// `call PATH Class.Operation [ARG]`: runs an operation registered by name on the first component
// of that class on the object, as a scene binding would. Class, operation and argument are checked
// when the script loads; the object when the line is reached.
ScriptAction call(const ScriptArgs& a) {
    V::count(a, 2, 3, "call PATH Class.Operation [ARG]");
    const std::string path = a[0].text, name = a[1].text;
    // The first dot splits the name: "Door.Open" gives class Door and operation Open.
    const size_t dot = name.find('.');
    if (dot == std::string::npos) throw ScriptError("'" + name + "' is not Class.Operation");
    const TypeInfo* type = TypeRegistry::find(name.substr(0, dot));
    if (!type) throw ScriptError("no component class " + name.substr(0, dot));
    const MethodInfo* method = type->findMethod(name.substr(dot + 1));
    if (!method) throw ScriptError(type->name + " has no operation " + name.substr(dot + 1));
    // Both sides must agree, so this refuses a missing argument as well as a surplus one.
    if ((a.size() == 3) != (method->argIndex != 0))
        throw ScriptError(name + (method->argIndex ? " takes one argument" : " takes no argument"));
    const MethodArg arg = a.size() == 3 ? argumentFor(*method, a[2]) : MethodArg{};
    // The closure copies the type and method pointers, so the registry's entries must stay in
    // place until the line has run. The object and component are looked up afresh on each run,
    // because the scene may have changed since loading.
    return [=](ScriptRun& run) {
        std::string why;
        GameObject* go = ObjectPath::find(run.engine().scene(), path, why);
        if (!go) throw ScriptError(why);
        Component* c = go->getComponent(*type);
        if (!c) throw ScriptError("'" + path + "' holds no " + type->name);
        method->call(*c, arg);
    };
}

// A command of the simulated services ("ad fill on", "review fail"): its words are checked when
// the script loads and run on the engine's services when the line is reached.
ScriptCommand service(std::string name) {
    return [name](const ScriptArgs& a) -> ScriptAction {
        // The checker and the runner take the command with its own name in front, so the line "ad
        // fill on" becomes the words ad, fill, on. The same list is checked at load and run later.
        std::vector<std::string> words{name};
        for (const ScriptWord& w : a)
            words.push_back(w.text);
        std::string error;
        if (!checkServiceCommand(words, error)) throw ScriptError(error);
        return [words](ScriptRun&) {
            std::string why;
            if (!runServiceCommand(words, why)) throw ScriptError(why);
        };
    };
}

Table makeTable() {
    Table t = {
        {"wait", wait},
        {"frames", frames},
        {"until", until},
        {"down", down},
        {"move", move},
        {"up", up},
        {"drag", drag},
        {"tap", tap},
        {"press", press},
        {"key", key},
        {"expect", expect},
        {"set", set},
        {"timescale", timescale},
        {"screenshot", screenshot},
        {"log", log},
        {"call", call},
    };
    // These are assigned after the built-in commands, so a service command of the same name would
    // replace the built-in one.
    for (const std::string& name : serviceCommandNames())
        t[name] = service(name);
    return t;
}

Table& table() {
    // Built on first use, so add() works even from another file's static initialiser, and the
    // built-in commands are already there for it to replace.
    static Table t = makeTable();
    return t;
}

}  // namespace

void ScriptCommands::add(std::string name, ScriptCommand command) {
    // Replacing a command affects lines read from now on; an action that was already built is a
    // separate closure and stays as it was.
    table()[std::move(name)] = std::move(command);
}

// The pointer leads into the table itself. Adding other names leaves it valid, but removing this
// name makes it dangle, and replacing the command changes what it points to.
const ScriptCommand* ScriptCommands::find(std::string_view name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second;
}

void ScriptCommands::remove(std::string_view name) {
    // Looked up first and erased by iterator, because the map's find takes a string_view while
    // erasing by key would need a std::string.
    if (auto it = table().find(name); it != table().end()) table().erase(it);
}

std::vector<std::string> ScriptCommands::names() {
    std::vector<std::string> out;
    for (const auto& [n, c] : table())
        out.push_back(n);
    return out;
}

}  // namespace snoozle
