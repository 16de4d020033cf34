#pragma once
#include "platform/core/FieldCodec.hpp"
#include "platform/scene/AssetRef.hpp"

namespace snoozle {

/// An audio clip slot that keeps its kind inside lists, so the scene checker refuses a
/// picture where a voice line belongs (a plain AssetRef list element has no kind).
struct VoiceClip : AssetRef {
    VoiceClip() : AssetRef(AssetKind::AudioClip) {}
    /// A slot holding the clip at an asset path.
    explicit VoiceClip(std::string path) : AssetRef(AssetKind::AudioClip, std::move(path)) {}
};

/// Reads and writes a voice clip as an asset path, like any asset field.
template <>
struct FieldCodec<VoiceClip> : PlainCodec<VoiceClip> {
    static bool read(VoiceClip& dst, const nlohmann::json& j, FieldContext& ctx) {
        return FieldCodec<AssetRef>::read(dst, j, ctx);
    }
    static nlohmann::json write(const VoiceClip& src, const FieldContext& ctx) {
        return FieldCodec<AssetRef>::write(src, ctx);
    }
};

}  // namespace snoozle
