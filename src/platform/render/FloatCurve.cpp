/*
 * Evaluates a piecewise-linear curve over keys that the constructor sorts once by t, and converts
 * it to and from JSON, reading through that same constructor.
 */
#include "platform/render/FloatCurve.hpp"

#include <algorithm>

#include "platform/scene/FieldContext.hpp"

namespace snoozle {

FloatCurve::FloatCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Stable, so keys with equal t keep their given order and form a step: evaluate gives the
    // first one's value at that t and continues from the last one's just after it.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.t < b.t; });
}

float FloatCurve::evaluate(float t) const {
    if (keys_.empty()) return 1;
    if (t <= keys_.front().t) return keys_.front().value;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        if (t <= keys_[i].t) {
            const Key& a = keys_[i - 1];
            const Key& b = keys_[i];
            // With keys (0, 1) and (1, 0), t = 0.25 gives f = 0.25 and a result of 0.75.
            const float f = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1;
            return a.value + (b.value - a.value) * f;
        }
    }
    return keys_.back().value;
}

bool FieldCodec<FloatCurve>::read(FloatCurve& dst, const nlohmann::json& j, FieldContext& ctx) {
    constexpr const char* kShape = "curve keys [[t, value], ...]";
    if (!j.is_array()) return ctx.expected(kShape, j);
    std::vector<FloatCurve::Key> keys;
    for (const auto& k : j) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
            return ctx.expected(kShape, j);
        keys.push_back({k[0].get<float>(), k[1].get<float>()});
    }
    // dst changes only here, so a malformed key leaves the old curve whole.
    dst = FloatCurve(std::move(keys));
    return true;
}

nlohmann::json FieldCodec<FloatCurve>::write(const FloatCurve& src, const FieldContext&) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& k : src.keys())
        out.push_back(nlohmann::json::array({k.t, k.value}));
    return out;
}

}  // namespace snoozle
