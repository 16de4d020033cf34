/*
 * Reads and writes a skin record as a JSON object, sprite paths first and then the store's price
 * and unlock kind. Each key is optional, but a key that is present must have the right type or the
 * read fails. Fields are filled in place, so a failed read leaves those before the error already
 * changed.
 */
#include "economy/SkinInformation.hpp"

#include <utility>

#include "platform/scene/AssetRef.hpp"

namespace snoozle {
namespace {
// The store's part of the record: the price and whether a video unlocks it.
bool readStoreFields(SkinInformation& d, const nlohmann::json& j, FieldContext& ctx) {
    // An absent price is not an error; the record keeps what it had, 0 for a fresh one.
    if (auto it = j.find("skinPrice"); it != j.end()) {
        auto step = ctx.at("skinPrice");
        if (!FieldCodec<int>::read(d.skinPrice, *it, ctx)) return false;
    }
    if (auto it = j.find("openWithRewarded"); it != j.end()) {
        auto step = ctx.at("openWithRewarded");
        if (!FieldCodec<bool>::read(d.openWithRewarded, *it, ctx)) return false;
    }
    return true;
}
}  // namespace

bool FieldCodec<SkinInformation>::read(SkinInformation& d, const nlohmann::json& j,
                                       FieldContext& ctx) {
    if (!j.is_object()) return ctx.expected("an object of sprite paths", j);
    for (auto [key, out] : {std::pair{"skinBackgroundSprite", &d.skinBackgroundSprite},
                            std::pair{"skinFamilySprite", &d.skinFamilySprite},
                            std::pair{"skinOutlineSprite", &d.skinOutlineSprite},
                            std::pair{"skinCharacterSprite", &d.skinCharacterSprite}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        // Held until the end of this pass, so that an error in the value is reported under its
        // key.
        auto step = ctx.at(key);
        if (!FieldCodec<std::string>::read(*out, *it, ctx)) return false;
        // A sprite like any other, checked with the scene's assets.
        if (!out->empty()) ctx.noteAsset(AssetRef(AssetKind::Sprite, *out));
    }
    // Reached only when the sprite paths have been read without error, so the first problem is the
    // one reported.
    return readStoreFields(d, j, ctx);
}

nlohmann::json FieldCodec<SkinInformation>::write(const SkinInformation& s, const FieldContext&) {
    return {{"skinBackgroundSprite", s.skinBackgroundSprite},
            {"skinFamilySprite", s.skinFamilySprite},
            {"skinOutlineSprite", s.skinOutlineSprite},
            {"skinCharacterSprite", s.skinCharacterSprite},
            {"skinPrice", s.skinPrice},
            {"openWithRewarded", s.openWithRewarded}};
}

}  // namespace snoozle
