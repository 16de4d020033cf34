/*
 * Tracks held keys across frames, and presses and releases for one frame, all under lower-case
 * names.
 */
#include "platform/input/Keys.hpp"

#include <cctype>

namespace snoozle {

std::string Keys::normalise(std::string_view name) {
    std::string s(name);
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool Keys::pressed(std::string_view name) const {
    return pressed_.count(normalise(name)) > 0;
}
bool Keys::held(std::string_view name) const {
    return held_.count(normalise(name)) > 0;
}
bool Keys::released(std::string_view name) const {
    return released_.count(normalise(name)) > 0;
}

void Keys::beginFrame() {
    pressed_.clear();
    released_.clear();
}

void Keys::apply(const InputEvent& event) {
    const std::string k = normalise(event.key);
    if (event.kind == InputEvent::Kind::KeyDown) {
        // Key repeat sends more downs while held; only the first one is a press.
        if (held_.insert(k).second) pressed_.insert(k);
    } else if (event.kind == InputEvent::Kind::KeyUp) {
        // A release counts only for a held key. Down and up within one frame leave the key in both
        // pressed_ and released_, but not in held_.
        if (held_.erase(k) > 0) released_.insert(k);
    }
}

}  // namespace snoozle
