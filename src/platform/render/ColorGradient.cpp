/*
 * Keeps colour keys sorted by t, blends between neighbouring keys, and converts them to and from
 * JSON. Sorting happens once in the constructor, which reading also goes through, and evaluate
 * relies on that order.
 */
#include "platform/render/ColorGradient.hpp"

#include <algorithm>

#include "platform/scene/FieldContext.hpp"

namespace snoozle {

// The stable sort keeps keys with equal t in their given order, which decides the colour on each
// side of a hard step.
ColorGradient::ColorGradient(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.t < b.t; });
}

Vec4 ColorGradient::evaluate(float t) const {
    if (keys_.empty()) return Vec4(1);
    if (t <= keys_.front().t) return keys_.front().color;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        if (t <= keys_[i].t) {
            const Key& a = keys_[i - 1];
            const Key& b = keys_[i];
            // Between keys at 0.2 and 0.6, t = 0.3 gives f = 0.25, a quarter of the way to the
            // later colour.
            const float f = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1;
            return a.color + (b.color - a.color) * f;
        }
    }
    return keys_.back().color;
}

bool FieldCodec<ColorGradient>::read(ColorGradient& dst, const nlohmann::json& j,
                                     FieldContext& ctx) {
    constexpr const char* kShape = "colour keys [[t, r, g, b, a], ...]";
    if (!j.is_array()) return ctx.expected(kShape, j);
    // Keys are gathered separately, so a malformed entry leaves dst unchanged.
    std::vector<ColorGradient::Key> keys;
    for (const auto& k : j) {
        if (!k.is_array() || k.size() != 5) return ctx.expected(kShape, j);
        for (const auto& n : k)
            if (!n.is_number()) return ctx.expected(kShape, j);
        keys.push_back({k[0].get<float>(), Vec4(k[1].get<float>(), k[2].get<float>(),
                                                k[3].get<float>(), k[4].get<float>())});
    }
    dst = ColorGradient(std::move(keys));
    return true;
}

nlohmann::json FieldCodec<ColorGradient>::write(const ColorGradient& src, const FieldContext&) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& k : src.keys())
        out.push_back(nlohmann::json::array({k.t, k.color.x, k.color.y, k.color.z, k.color.w}));
    return out;
}

}  // namespace snoozle
