#pragma once
#include "platform/core/FieldCodec.hpp"

namespace snoozle {

/// A colour drawn anew for each particle between two colours.
struct ColorRange {
    Vec4 min{1, 1, 1, 1};
    Vec4 max{1, 1, 1, 1};

    ColorRange() = default;
    /// One colour.
    ColorRange(const Vec4& c) : min(c), max(c) {}
    /// A blend between two colours.
    ColorRange(const Vec4& a, const Vec4& b) : min(a), max(b) {}
    /// The colour at blend t in [0, 1].
    Vec4 at(float t) const { return min + (max - min) * t; }
};

/// A colour range reads from one colour [r, g, b, a] or two: [[r, g, b, a], [r, g, b, a]].
template <>
struct FieldCodec<ColorRange> {
    static void copy(ColorRange& dst, const ColorRange& src, const HandleRemap&) { dst = src; }
    static bool read(ColorRange& dst, const nlohmann::json& j, FieldContext& ctx) {
        Vec4 a, b;
        const bool pair = j.is_array() && j.size() == 2 && !j[0].is_number();
        if (!pair) {
            if (!FieldCodec<Vec4>::read(a, j, ctx)) return false;
            dst = ColorRange(a);
            return true;
        }
        if (!FieldCodec<Vec4>::read(a, j[0], ctx) || !FieldCodec<Vec4>::read(b, j[1], ctx))
            return false;
        dst = ColorRange(a, b);
        return true;
    }
    static nlohmann::json write(const ColorRange& src, const FieldContext& ctx) {
        return nlohmann::json::array(
            {FieldCodec<Vec4>::write(src.min, ctx), FieldCodec<Vec4>::write(src.max, ctx)});
    }
};

}  // namespace snoozle
