/*
 * Converts a LayerMask to and from JSON. Reading takes one number or a list that may mix names and
 * numbers; writing gives a list of names where it can and the raw bits where it cannot.
 */
#include "platform/scene/LayerMask.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Layers.hpp"

namespace snoozle {

bool FieldCodec<LayerMask>::read(LayerMask& dst, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_number_integer()) {
        // Parsed non-negative numbers are stored as unsigned, so -1 is the one signed value let
        // through; 4294967295 fits and 4294967296 does not.
        const bool all = !j.is_number_unsigned() && j.get<int64_t>() == -1;
        const bool fits = j.is_number_unsigned() && j.get<uint64_t>() <= 0xffffffffull;
        if (!all && !fits)
            return ctx.expected("a layer mask (a list of layer names, or a number)", j);
        dst.bits = all ? 0xffffffffu : uint32_t(j.get<uint64_t>());
        return true;
    }
    if (!j.is_array()) return ctx.expected("a list of layer names", j);
    uint32_t bits = 0;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        auto step = ctx.at(i);
        const nlohmann::json& e = j[i];
        int layer = -1;
        if (e.is_string())
            layer = Layers::indexOf(e.get_ref<const std::string&>());
        else if (e.is_number_integer() && e.get<int64_t>() >= 0 &&
                 e.get<int64_t>() < Layers::kCount)
            layer = int(e.get<int64_t>());
        if (layer < 0) {
            ok = ctx.expected("a layer name or a number from 0 to 31", e);
            continue;
        }
        bits |= 1u << layer;
    }
    // One bad entry leaves dst as it was, although the loop still goes on to report the others.
    if (ok) dst.bits = bits;
    return ok;
}

nlohmann::json FieldCodec<LayerMask>::write(const LayerMask& src, const FieldContext&) {
    nlohmann::json names = nlohmann::json::array();
    for (int i = 0; i < Layers::kCount; ++i) {
        if (!src.contains(i)) continue;
        // One unnamed layer turns the whole result into a number, which read accepts; a list of
        // names would lose that layer.
        if (Layers::nameOf(i).empty()) return src.bits;
        names.push_back(Layers::nameOf(i));
    }
    return names;
}

}  // namespace snoozle
