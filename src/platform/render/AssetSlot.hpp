#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/FieldCodec.hpp"
#include "platform/scene/FieldContext.hpp"

namespace snoozle {

/// A scene field that names an asset by path and holds it once loaded. Scene files write the
/// path ("primitive:capsule", "materials/rope.json"); code may put an asset in directly (then
/// the path is only a label). Copies share the asset, as instantiated objects share meshes and
/// materials with their original.
template <class T>
struct AssetSlot {
    std::string path;
    std::shared_ptr<T> asset;
    bool failed = false;  ///< the path could not be loaded (reported once)

    AssetSlot() = default;
    /// A slot that loads path when first used.
    AssetSlot(std::string p) : path(std::move(p)) {}
    /// A slot holding an asset made in code.
    AssetSlot(std::shared_ptr<T> a) : asset(std::move(a)) {}
};

class Mesh;
class Material;

/// The kind the scene checker expects behind a slot's path.
template <class T>
constexpr AssetKind assetKindOf() {
    if constexpr (std::is_same_v<std::remove_const_t<T>, Mesh>)
        return AssetKind::Mesh;
    else if constexpr (std::is_same_v<std::remove_const_t<T>, Material>)
        return AssetKind::Material;
    else
        return AssetKind::Any;
}

/// Asset slots read and write as their path (null or "" for none). File paths are handed to
/// the scene checker; generated names ("primitive:...") are not files and are checked when
/// first used.
template <class T>
struct FieldCodec<AssetSlot<T>> {
    static void copy(AssetSlot<T>& dst, const AssetSlot<T>& src, const HandleRemap&) { dst = src; }
    static bool read(AssetSlot<T>& dst, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_null()) {
            dst = AssetSlot<T>();
            return true;
        }
        if (!j.is_string()) return ctx.expected("an asset path", j);
        dst = AssetSlot<T>(j.get<std::string>());
        if (!dst.path.empty() && !dst.path.starts_with("primitive:"))
            ctx.noteAsset(AssetRef(assetKindOf<T>(), dst.path));
        return true;
    }
    static nlohmann::json write(const AssetSlot<T>& src, const FieldContext&) {
        if (src.path.empty()) return nullptr;
        return src.path;
    }
};

}  // namespace snoozle
