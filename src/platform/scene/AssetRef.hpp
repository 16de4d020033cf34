#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace snoozle {

/// What an asset file holds; the checker tells a sprite slot given an audio file.
enum class AssetKind {
    Any,
    Sprite,
    AudioClip,
    Material,
    AnimationController,
    Font,
    Texture,
    Mesh,
    Prefab
};

/// A file under assets/ named by a scene field ("textures/hand.png"); empty when unset.
/// The kind is fixed by the field's default (`AssetRef icon{AssetKind::Sprite};`); scene data
/// sets only the path.
struct AssetRef {
    AssetKind kind = AssetKind::Any;
    std::string path;

    AssetRef() = default;
    /// An asset slot of a kind, optionally set.
    explicit AssetRef(AssetKind k, std::string p = {}) : kind(k), path(std::move(p)) {}

    /// Whether a path is set.
    bool empty() const { return path.empty(); }
    /// Readable kind name ("sprite").
    static std::string_view kindName(AssetKind kind);
    /// File endings a kind accepts (empty: any).
    static const std::vector<std::string_view>& extensions(AssetKind kind);
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

}  // namespace snoozle
