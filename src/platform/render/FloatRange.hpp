#pragma once
#include <cstdint>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Random.hpp"
#include "platform/scene/FieldContext.hpp"

namespace snoozle {

/// A value drawn anew for each particle between min and max (both included).
struct FloatRange {
    float min = 0;
    float max = 0;

    FloatRange() = default;
    /// A constant.
    FloatRange(float v) : min(v), max(v) {}
    /// A range.
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    /// The value for one draw of raw random bits.
    float sample(std::uint32_t bits) const { return Random::rangeFromBits(bits, min, max); }
};

/// A range reads from a number (a constant) or [min, max].
template <>
struct FieldCodec<FloatRange> {
    static void copy(FloatRange& dst, const FloatRange& src, const HandleRemap&) { dst = src; }
    static bool read(FloatRange& dst, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_number()) {
            dst = FloatRange(j.get<float>());
            return true;
        }
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            return ctx.expected("a number or [min, max]", j);
        dst = FloatRange(j[0].get<float>(), j[1].get<float>());
        return true;
    }
    static nlohmann::json write(const FloatRange& src, const FieldContext&) {
        return nlohmann::json::array({src.min, src.max});
    }
};

}  // namespace snoozle
