#include "platform/core/JsonText.hpp"

#include <algorithm>

namespace snoozle {
namespace {

using nlohmann::json;

// nlohmann's messages start with an id and a position we report in our own words.
std::string reason(const std::string& what) {
    const size_t column = what.find("column ");
    const size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// "line L, column C" of the character at byte `at`.
std::string place(std::string_view text, size_t at) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < std::min(at, text.size()); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The byte of the first bracket that opens one level more than kMaxDepth, or npos. Strings are
// skipped as JSON writes them, so for well-formed text this is the parser's own depth.
size_t tooDeepAt(std::string_view text) {
    int depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonText::kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// The text of a string, cut to what can be shown: the dump of the cut string starts like the
// dump of the whole one for longer than limit characters.
std::string scalar(const json& j, size_t limit) {
    if (j.is_string() && j.get_ref<const std::string&>().size() > limit)
        return json(j.get_ref<const std::string&>().substr(0, limit))
            .dump(-1, ' ', false, json::error_handler_t::replace);
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Appends the compact text of j until out is longer than limit. Each level adds a bracket
// first, so the recursion is never deeper than limit.
void write(const json& j, std::string& out, size_t limit) {
    if (!j.is_structured()) {
        out += scalar(j, limit);
        return;
    }
    out += j.is_object() ? '{' : '[';
    bool first = true;
    for (auto it = j.begin(); it != j.end() && out.size() <= limit; ++it) {
        if (!first) out += ',';
        first = false;
        if (j.is_object()) out += scalar(json(it.key()), limit) + ":";
        write(it.value(), out, limit);
    }
    out += j.is_object() ? '}' : ']';
}

}  // namespace

std::optional<json> JsonText::parse(std::string_view text, std::string& why) {
    // Depth is counted by a scan ahead of the parser: a parser callback costs a third more
    // parse time on a large scene, the scan a few percent.
    if (const size_t deep = tooDeepAt(text); deep != std::string_view::npos) {
        why = "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels at " +
              place(text, deep);
        return std::nullopt;
    }
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // e.byte counts from 1 and points just past the character that failed.
        why = "malformed JSON at " + place(text, e.byte == 0 ? 0 : e.byte - 1) + ": " +
              reason(e.what());
    } catch (const json::exception& e) {
        why = std::string("malformed JSON: ") + reason(e.what());
    }
    return std::nullopt;
}

std::string JsonText::brief(const json& j, size_t limit) {
    std::string text;
    write(j, text, limit);
    if (text.size() > limit) {
        text.resize(limit > 3 ? limit - 3 : 0);
        text.append("...");
    }
    return text;
}

}  // namespace snoozle
