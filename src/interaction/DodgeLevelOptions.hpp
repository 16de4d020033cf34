#pragma once
#include <vector>

#include "platform/core/FieldCodec.hpp"

namespace snoozle {

/// The enemy guns of a dodge level, handed to the character when the dodge begins. The guns'
/// class (RayGun) comes with the projectiles; until then a reference names any component.
struct DodgeLevelOptions {
    std::vector<Ref<AnyComponent>> relatedEnemies;
};

/// Reads and writes the record as {"relatedEnemies": [...]}; a missing key keeps the list.
template <>
struct FieldCodec<DodgeLevelOptions> {
    /// Copies the record, remapping references inside a copied tree.
    static void copy(DodgeLevelOptions& dst, const DodgeLevelOptions& src,
                     const HandleRemap& remap) {
        FieldCodec<std::vector<Ref<AnyComponent>>>::copy(dst.relatedEnemies, src.relatedEnemies,
                                                         remap);
    }
    /// Reads the record object; reports anything else as the wrong type.
    static bool read(DodgeLevelOptions& dst, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_object()) return ctx.expected("an object with \"relatedEnemies\"", j);
        auto it = j.find("relatedEnemies");
        if (it == j.end()) return true;
        auto step = ctx.at("relatedEnemies");
        return FieldCodec<std::vector<Ref<AnyComponent>>>::read(dst.relatedEnemies, *it, ctx);
    }
    /// Writes the record object.
    static nlohmann::json write(const DodgeLevelOptions& src, const FieldContext& ctx) {
        return {{"relatedEnemies",
                 FieldCodec<std::vector<Ref<AnyComponent>>>::write(src.relatedEnemies, ctx)}};
    }
};

}  // namespace snoozle
