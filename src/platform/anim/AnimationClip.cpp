/*
 * Parses keyframe clips and evaluates their curves. fromJson builds each curve through curveOf,
 * which checks the property name, the key order and the shape of the values as it goes. Rotations
 * become quaternions at load, so sample can slerp without knowing how a key was written. A bad
 * value stops the load with an AnimationError, while json type errors pass through to the caller.
 */
#include "platform/anim/AnimationClip.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationError.hpp"

namespace snoozle {
namespace {

Vec4 lerpValue(const Vec4& a, const Vec4& b, float t, bool rotation) {
    if (!rotation) return glm::mix(a, b, t);
    const Quat q = math::slerp(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), t);
    return {q.x, q.y, q.z, q.w};
}

AnimatedProperty propertyOf(const nlohmann::json& j, const std::string& where) {
    const std::string name = j.is_string() ? j.get<std::string>() : "";
    if (name == "position") return AnimatedProperty::Position;
    if (name == "rotation") return AnimatedProperty::Rotation;
    if (name == "scale") return AnimatedProperty::Scale;
    throw AnimationError(where, "property must be \"position\", \"rotation\" or \"scale\"");
}

// A key's value: 3 numbers (a vector, or Euler degrees for rotations) or a quaternion.
Vec4 keyValue(const nlohmann::json& v, AnimatedProperty p, const std::string& where) {
    const bool rotation = p == AnimatedProperty::Rotation;
    if (!v.is_array() || (v.size() != 3 && !(rotation && v.size() == 4)))
        throw AnimationError(
            where, rotation ? "expected [x, y, z] degrees or [x, y, z, w]" : "expected [x, y, z]");
    for (const auto& n : v)
        if (!n.is_number()) throw AnimationError(where, "expected numbers");
    if (!rotation) return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), 0};
    // The file's order is x, y, z, w but the Quat constructor takes w first. Normalising absorbs
    // rounding in the written numbers.
    const Quat q = v.size() == 4
                       ? glm::normalize(Quat(v[3].get<float>(), v[0].get<float>(),
                                             v[1].get<float>(), v[2].get<float>()))
                       : math::euler(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return {q.x, q.y, q.z, q.w};
}

AnimationCurve curveOf(const nlohmann::json& j, const std::string& where) {
    AnimationCurve c;
    c.path = j.value("path", "");
    c.property = propertyOf(j.value("property", nlohmann::json()), where + "/property");
    const auto& keys = j.value("keys", nlohmann::json::array());
    if (!keys.is_array() || keys.empty()) throw AnimationError(where + "/keys", "needs keys");
    for (size_t k = 0; k < keys.size(); ++k) {
        const std::string at = where + "/keys/" + std::to_string(k);
        if (!keys[k].is_array() || keys[k].size() != 2 || !keys[k][0].is_number())
            throw AnimationError(at, "a key is [time, value]");
        const float t = keys[k][0].get<float>();
        // Equal times are allowed and make a jump; a time going back would break the binary search
        // in sample.
        if (!c.times.empty() && t < c.times.back())
            throw AnimationError(at, "key times must not go back");
        c.times.push_back(t);
        c.values.push_back(keyValue(keys[k][1], c.property, at + "/1"));
    }
    return c;
}

}  // namespace

Vec4 AnimationCurve::sample(float t) const {
    if (times.empty()) return Vec4(0);
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    // Finds the first key strictly later than t; the returns above keep i between 1 and the last
    // index. With times 0, 1, 3 and t = 1.5, i is 2 and f is 0.5 / 2 = 0.25. Where two inner keys
    // share the time t, the later one's value is used.
    const size_t i = std::upper_bound(times.begin(), times.end(), t) - times.begin();
    const float span = times[i] - times[i - 1];
    const float f = span > 0 ? (t - times[i - 1]) / span : 1.0f;
    return lerpValue(values[i - 1], values[i], f, property == AnimatedProperty::Rotation);
}

AnimationClip AnimationClip::fromJson(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) throw AnimationError(where, "a clip is an object");
    AnimationClip clip;
    clip.name = j.value("name", "");
    clip.loop = j.value("loop", true);
    const auto& curves = j.value("curves", nlohmann::json::array());
    for (size_t i = 0; i < curves.size(); ++i)
        clip.curves.push_back(curveOf(curves[i], where + "/curves/" + std::to_string(i)));
    // Without a "length" the clip ends at its latest key. curveOf rejects empty key lists, so
    // back() has an element to return. A clip with no curves must state a length, or the 0 left
    // here is rejected below.
    float last = 0;
    for (const auto& c : clip.curves)
        last = std::max(last, c.times.back());
    clip.length = j.value("length", last);
    // Animator divides by the length and takes fmod with it, so zero must not get through.
    if (!(clip.length > 0)) throw AnimationError(where + "/length", "must be above 0");
    for (const auto& e : j.value("events", nlohmann::json::array()))
        clip.events.push_back({e.value("time", 0.0f), e.value("name", "")});
    return clip;
}

}  // namespace snoozle
