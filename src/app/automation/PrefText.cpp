/*
 * Converts between script words and typed store values. A word's spelling picks its type: asInt is
 * tried first, then asFloat, and what neither takes is a string; write, show and equals share this
 * order, so they agree on a word's type. In the other direction kindOf probes the store for the
 * type a key holds, and read and equals then use the matching getter.
 */
#include "app/automation/PrefText.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/store/KeyValueStore.hpp"

namespace snoozle {
namespace {

enum class Kind { None, Int, Float, String };

// The store answers a typed read with the default when the type differs, so two different
// defaults that both come back mean the key holds that type.
Kind kindOf(const KeyValueStore& store, const std::string& key) {
    // An absent key would give back the differing defaults in both probes below and so pass for a
    // string.
    if (!store.hasKey(key)) return Kind::None;
    if (store.getInt(key, 0) == store.getInt(key, 1)) return Kind::Int;
    if (store.getFloat(key, 0) == store.getFloat(key, 1)) return Kind::Float;
    return Kind::String;
}

// The whole word must parse: 12 is an int, 12a is not, and 3000000000 overflows a 32-bit int and
// is left to asFloat.
std::optional<int> asInt(const ScriptWord& w) {
    if (w.quoted) return std::nullopt;
    int v = 0;
    auto [p, ec] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), v);
    if (ec != std::errc() || p != w.text.data() + w.text.size()) return std::nullopt;
    return v;
}

std::optional<float> asFloat(const ScriptWord& w) {
    if (w.quoted) return std::nullopt;
    float v = 0;
    auto [p, ec] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), v);
    // from_chars also accepts inf and nan; refusing them here makes such words strings.
    if (ec != std::errc() || p != w.text.data() + w.text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The type write() stores the word as.
Kind spelled(const ScriptWord& w) {
    return asInt(w) ? Kind::Int : asFloat(w) ? Kind::Float : Kind::String;
}

std::string floatText(float v) {
    std::ostringstream s;
    s << v;
    std::string t = s.str();
    // The stream prints 3.0f as 3, which would read back as an int; the suffix makes it 3.0, while
    // 0.5 and 1e+10 stay as they are.
    if (t.find_first_of(".e") == std::string::npos) t += ".0";
    return t;
}

std::string quote(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

std::optional<std::string> PrefText::read(const KeyValueStore& store, const std::string& key) {
    switch (kindOf(store, key)) {
        case Kind::Int:
            return std::to_string(store.getInt(key));
        case Kind::Float:
            return floatText(store.getFloat(key));
        case Kind::String:
            return quote(store.getString(key));
        default:
            return std::nullopt;
    }
}

void PrefText::write(KeyValueStore& store, const std::string& key, const ScriptWord& value) {
    if (auto i = asInt(value))
        store.setInt(key, *i);
    else if (auto f = asFloat(value))
        store.setFloat(key, *f);
    else
        store.setString(key, value.text);
}

bool PrefText::equals(const KeyValueStore& store, const std::string& key, const ScriptWord& value) {
    // A value of another type is another value: 5 is no float 5.0, and "3" no int 3.
    const Kind stored = kindOf(store, key);
    if (stored != spelled(value)) return false;
    switch (stored) {
        case Kind::Int:
            return asInt(value) == store.getInt(key);
        case Kind::Float: {
            auto f = asFloat(value);
            const float have = store.getFloat(key);
            // For stored values below 1 in size the tolerance stays at 0.00001; above that it
            // grows with the value, so 1000 allows about 0.01.
            return f && std::fabs(*f - have) <= 1e-5f * std::max(1.0f, std::fabs(have));
        }
        case Kind::String:
            return value.text == store.getString(key);
        default:
            return false;
    }
}

std::string PrefText::show(const ScriptWord& value) {
    if (auto i = asInt(value)) return std::to_string(*i);
    if (auto f = asFloat(value)) return floatText(*f);
    return quote(value.text);
}

}  // namespace snoozle
