#include "economy/SkinInformation.hpp"

#include <utility>

#include "platform/scene/AssetRef.hpp"

namespace snoozle {

bool FieldCodec<SkinInformation>::read(SkinInformation& d, const nlohmann::json& j,
                                       FieldContext& ctx) {
    if (!j.is_object()) return ctx.expected("an object of sprite paths", j);
    for (auto [key, out] : {std::pair{"skinBackgroundSprite", &d.skinBackgroundSprite},
                            std::pair{"skinFamilySprite", &d.skinFamilySprite},
                            std::pair{"skinOutlineSprite", &d.skinOutlineSprite}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        auto step = ctx.at(key);
        if (!FieldCodec<std::string>::read(*out, *it, ctx)) return false;
        // A sprite like any other, checked with the scene's assets.
        if (!out->empty()) ctx.noteAsset(AssetRef(AssetKind::Sprite, *out));
    }
    return true;
}

nlohmann::json FieldCodec<SkinInformation>::write(const SkinInformation& s, const FieldContext&) {
    return {{"skinBackgroundSprite", s.skinBackgroundSprite},
            {"skinFamilySprite", s.skinFamilySprite},
            {"skinOutlineSprite", s.skinOutlineSprite}};
}

}  // namespace snoozle
