#pragma once
#include "platform/core/FieldCodec.hpp"
#include "platform/scene/FieldContext.hpp"

namespace snoozle {

/// A number of particles emitted at once, time seconds after the system starts playing (and
/// again at that time of every cycle of a looping system).
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

/// A burst reads from { "time": 0, "count": 30 }.
template <>
struct FieldCodec<ParticleBurst> {
    static void copy(ParticleBurst& dst, const ParticleBurst& src, const HandleRemap&) {
        dst = src;
    }
    static bool read(ParticleBurst& dst, const nlohmann::json& j, FieldContext& ctx) {
        const bool ok = j.is_object() && j.contains("count") && j["count"].is_number_integer() &&
                        (!j.contains("time") || j["time"].is_number());
        if (!ok) return ctx.expected(R"({"time": seconds, "count": whole number})", j);
        dst.time = j.value("time", 0.0f);
        dst.count = j["count"].get<int>();
        return true;
    }
    static nlohmann::json write(const ParticleBurst& src, const FieldContext&) {
        return {{"time", src.time}, {"count", src.count}};
    }
};

}  // namespace snoozle
